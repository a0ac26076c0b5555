/*
 * Restarts the process in place through its environment: StartWithHugePages adds the malloc
 * setting and executes the same binary, whose new image finds it through Asked and goes no
 * further.
 */
#include "platform/HugePageHeap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace HugePageHeap {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kSetting = "glibc.malloc.hugetlb=1";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMalloc = true;  // the sanitizer's allocator ignores the setting
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnMalloc = true;
#else
constexpr bool kOwnMalloc = false;
#endif
#else
constexpr bool kOwnMalloc = false;
#endif

// "always" or "madvise": malloc's request is then granted.
bool SystemOffersHugePages()
{
    // The kernel brackets the mode in force, as in "always [madvise] never"; a file that cannot be
    // read leaves the text empty, which counts as no.
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

}  // namespace

bool MallocTakesSetting() { return !kOwnMalloc; }

bool Asked()
{
    const char* tunables = std::getenv(kTunables);
    return tunables != nullptr && std::strstr(tunables, kSetting) != nullptr;
}

void StartWithHugePages(char** argv)
{
    if (kOwnMalloc || Asked() || argv == nullptr || argv[0] == nullptr || !SystemOffersHugePages())
        return;
    const char* before = std::getenv(kTunables);
    // Tunables are separated by colons: "a=1" becomes "a=1:glibc.malloc.hugetlb=1", while an unset
    // or empty variable gets the setting alone.
    std::string tunables = before != nullptr && *before != '\0' ? std::string(before) + ':' + kSetting : kSetting;
    if (setenv(kTunables, tunables.c_str(), 1) != 0)
        return;
    // The same program file, whatever argv[0] says; on failure go on as we are.
    execv("/proc/self/exe", argv);
    // Reached only when execv failed: without this restoring, Asked would report a setting this
    // process never started with.
    if (before != nullptr)
        setenv(kTunables, before, 1);
    else
        unsetenv(kTunables);
}

}  // namespace HugePageHeap
