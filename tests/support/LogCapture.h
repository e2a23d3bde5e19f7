#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace kv::test {

// Records every log line while it lives, with every category of the client switched on to its
// most talkative (Qt's own stay as they ship), and passes them on.
class LogCapture final {
public:
    LogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kv.*.debug=true\nkv.*.info=true\nkv.*=true"));
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (LogCapture* c = s_current) {
            {
                QMutexLocker lock(&c->m_mutex);
                c->m_lines.append(QString::fromUtf8(context.category ? context.category : "") + QLatin1Char(' ') +
                                  message);
            }
            if (c->m_previous)
                c->m_previous(type, context, message);
        }
    }

    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

}  // namespace kv::test
