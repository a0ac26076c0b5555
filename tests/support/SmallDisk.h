#pragma once
// File systems in memory (tmpfs) mounted over a temporary folder of the
// test's own: a small one for tests of writes that meet a full disk
// (SmallDisk), or one without a limit that a test puts its folders on
// (TmpfsFolder). Mounting needs the right to mount (root in the CI
// container); without it Mounted() is false and WhyNot() says why, for QSKIP.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TmpfsFolder {
public:
    TmpfsFolder(const char* options, unsigned long flags)
    {
        const QByteArray where = QFile::encodeName(dir_.path());
        if (dir_.isValid() && ::mount("tmpfs", where.constData(), "tmpfs", flags, options) == 0)
            mounted_ = true;
        else
            whyNot_ = QStringLiteral("a tmpfs cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~TmpfsFolder()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TmpfsFolder(const TmpfsFolder&) = delete;
    TmpfsFolder& operator=(const TmpfsFolder&) = delete;

    bool Mounted() const { return mounted_; }
    QString WhyNot() const { return whyNot_; }
    QString Root() const { return dir_.path(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString whyNot_;
};

class SmallDisk : public TmpfsFolder {
public:
    explicit SmallDisk(int kib = 64)
        : TmpfsFolder(QStringLiteral("size=%1k,mode=0755").arg(kib).toLatin1().constData(), MS_NOSUID | MS_NODEV)
    {
    }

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
};
