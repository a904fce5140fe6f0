#pragma once
// Error classes of the platform layer: every error the program raises derives from Exception.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Raised by datasets and fields: a missing field, a closed dataset, a failing statement.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};
