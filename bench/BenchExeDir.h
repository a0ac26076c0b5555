#pragma once
// The built runtime tree is the folder the benchmark program itself was
// built into. Asked of the running program rather than compiled in, so a
// benchmark's unit names no path of the checkout (another clone's build
// reuses its cached object).
#include <QByteArray>

#include <filesystem>

inline QByteArray BenchExeDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QByteArray() : QByteArray::fromStdString(self.parent_path().string());
}
