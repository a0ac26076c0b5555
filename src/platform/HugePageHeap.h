#pragma once
// The heap of a large project fills a few hundred megabytes page by page,
// and every first touch of a 4 KiB page is a fault; on a virtual machine a
// fault costs microseconds, which makes about a tenth of opening a large
// project. The C library's malloc can ask for transparent huge pages for
// its heap (a fault per 2 MiB), but reads that setting only when a process
// starts. So the program starts itself again once with it set, before it
// has made anything. Nothing happens when the setting is there already,
// when the system offers no huge pages, or when the new start fails (the
// program then goes on as it is).
namespace HugePageHeap {

// Call first thing in main, with main's argv.
void StartWithHugePages(char** argv);

// Whether this process's malloc was started with huge pages asked for.
bool Asked();

// Whether the program's malloc takes the setting at all (the address
// sanitizer's allocator does not, so under it the program never starts again).
bool MallocTakesSetting();

}  // namespace HugePageHeap
