#pragma once

#include <QObject>

class QPlainTextEdit;

namespace kv::admin {

// Holds a multi-line field to at most maxUnits UTF-16 units on every change, typed or pasted:
// the text past the limit goes, never half of a surrogate pair, and the cursor stays where it
// can. QPlainTextEdit has no limit of its own.
class PlainTextLimit final : public QObject {
    Q_OBJECT
public:
    PlainTextLimit(QPlainTextEdit& field, qsizetype maxUnits);

    [[nodiscard]] qsizetype maxUnits() const { return m_max; }

private:
    void enforce();

    QPlainTextEdit& m_field;
    qsizetype m_max;
    bool m_cutting = false;
};

}  // namespace kv::admin
