#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kv::legal {

// One titled part of a legal page; paragraphs may hold "**" bold markers.
struct LegalSection {
    QString title;  // empty for an untitled section
    QStringList paragraphs;
    bool operator==(const LegalSection&) const = default;
};

// One question of the FAQ page; the answer may hold "**" bold markers.
struct FaqItem {
    QString question;
    QString answer;
    bool operator==(const FaqItem&) const = default;
};

}  // namespace kv::legal
