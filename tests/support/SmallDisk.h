#pragma once
// A small file system of its own (tmpfs) for tests of writes that meet a
// full disk. Mounting needs the right to mount (root in the CI container);
// without it Mounted() is false and WhyNot() says why, for QSKIP.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(int kib = 64)
    {
        const QByteArray where = QFile::encodeName(dir_.path());
        const QByteArray options = QStringLiteral("size=%1k,mode=0755").arg(kib).toLatin1();
        if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
            mounted_ = true;
        else
            whyNot_ = QStringLiteral("a tmpfs cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString WhyNot() const { return whyNot_; }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Takes the space left with a filler file until a write fails, so that
    // the next write of any size fails with ENOSPC.
    void Fill() const
    {
        const int fd = ::open(QFile::encodeName(Path(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        static const char block[512] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        ::close(fd);
    }
    // Gives the space back.
    void Free() const { QFile::remove(Path(QStringLiteral(".filler"))); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};
