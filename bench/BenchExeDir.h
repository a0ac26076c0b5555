#pragma once
// The built runtime tree is the folder the benchmark program itself was
// built into. Asked of the running program rather than compiled in, so a
// benchmark's unit names no path of the checkout (another clone's build
// reuses its cached object).
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// A benchmark without its runtime tree measures nothing: it stops, saying why.
inline QByteArray BenchExeDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "the benchmark cannot find its own folder (/proc/self/exe): %s\n", error.message().c_str());
        std::exit(EXIT_FAILURE);
    }
    return QByteArray::fromStdString(self.parent_path().string());
}
