#!/bin/sh
# TestLimitCheck.sh <kelvora_test_limit>: the limit every test entry runs
# under counts what the entry does, never the time it waits for a processor.
runner=$1
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The exit status is the program's, or 128 + the signal that ended it.
"$runner" 60 sh -c 'exit 3' 2>/dev/null
status=$?
[ $status -eq 3 ] || fail "an exit of 3 came back as $status"
"$runner" 60 sh -c 'kill -TERM $$' 2>/dev/null
status=$?
[ $status -eq 143 ] || fail "a program ended by SIGTERM came back as $status (143 wanted)"

# Waiting on its own events counts: a program that waits past its limit is
# stopped and the limit says so.
message=$("$runner" 1 sleep 60 2>&1 >/dev/null)
status=$?
[ $status -eq 124 ] || fail "a sleep past its limit came back as $status (124 wanted)"
case $message in
*"passed its limit of 1 s"*) ;;
*) fail "the stop was not told: $message" ;;
esac

# Waiting for a processor does not count. On one processor beside five
# busy loops, a program that runs 1 s of processor time (the kernel ends it
# there: SIGXCPU) takes about 6 s of wall time; its limit of 3 s holds.
cpu=$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')
loops=""
for i in 1 2 3 4 5; do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    loops="$loops $!"
done
start=$(date +%s)
message=$(taskset -c "$cpu" "$runner" 3 sh -c 'ulimit -S -t 1; while :; do :; done' 2>&1 >/dev/null)
status=$?
wall=$(($(date +%s) - start))
kill $loops
wait 2>/dev/null
if [ $status -ne 152 ]; then
    fail "the program's 1 s of processor time beside five loops came back as $status (152, SIGXCPU, wanted): $message"
elif [ $wall -le 3 ]; then
    fail "five loops on one processor left it ${wall} s of wall time: the check proves nothing"
fi

# Tasks of one entry taking turns on one processor each wait most of the
# time, yet the entry runs all along: four busy loops of the entry are
# stopped at its limit of 1 s (taken for waiting, they ran for ever).
# A runner that never stops them is killed at 20 s, and the loops with it.
group=$(mktemp)
taskset -c "$cpu" timeout -s KILL 20 "$runner" 1 \
    sh -c 'echo $$ >"$0"; for i in 1 2 3 4; do (while :; do :; done) & done; wait' "$group" 2>/dev/null
status=$?
kill -KILL "-$(cat "$group")" 2>/dev/null
rm -f "$group"
[ $status -eq 124 ] || fail "four loops of the entry on one processor came back as $status (124 wanted)"

[ $failed -eq 0 ] && echo "PASS"
exit $failed
