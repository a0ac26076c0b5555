#pragma once
#include <QString>

#include <exception>

// The program's exception classes. A message is a whole sentence meant for
// the user; the application's exception display shows it as it stands.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A failure of a dataset, a table or a base: a missing field, a broken file,
// a write that could not be done.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A text that does not read as the number or value it must be.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be read or written. Error is the system's error
// number of the failed call (0 when the failure is the file's content or
// kind, not a call of the system).
class EFileError : public Exception {
public:
    explicit EFileError(QString message, int error = 0) : Exception(std::move(message)), error_(error) {}
    int Error() const { return error_; }

private:
    int error_ = 0;
};
