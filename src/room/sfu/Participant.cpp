/*
 * Keeps a participant's descriptive data and its list of publications, which it owns as their
 * QObject parent. Lookups scan the list in the order of adding and return the first match, or
 * null.
 */
#include "room/sfu/Participant.h"

#include "room/sfu/Publication.h"

namespace kv::room::sfu {

Participant::Participant(QString identity, QString name, QString metadata, QObject* parent)
    : QObject(parent), m_identity(std::move(identity)), m_name(std::move(name)), m_metadata(std::move(metadata))
{
}

Participant::~Participant() = default;

QList<Publication*> Participant::publications(TrackKind kind) const
{
    QList<Publication*> out;
    for (auto* p : m_publications) {
        if (p->kind() == kind)
            out.append(p);
    }
    return out;
}

Publication* Participant::publication(const QString& sid) const
{
    for (auto* p : m_publications) {
        if (p->sid() == sid)
            return p;
    }
    return nullptr;
}

Publication* Participant::publication(TrackSource source) const
{
    for (auto* p : m_publications) {
        if (p->source() == source)
            return p;
    }
    return nullptr;
}

bool Participant::setName(const QString& name)
{
    // An unchanged value returns false, which lets the room skip its change signal.
    if (name == m_name)
        return false;
    m_name = name;
    return true;
}

bool Participant::setMetadata(const QString& metadata)
{
    if (metadata == m_metadata)
        return false;
    m_metadata = metadata;
    return true;
}

void Participant::addPublication(Publication* publication)
{
    // As the parent, this participant deletes the publication with itself unless it is taken out
    // first.
    publication->setParent(this);
    m_publications.append(publication);
}

Publication* Participant::takePublication(const QString& sid)
{
    for (qsizetype i = 0; i < m_publications.size(); ++i) {
        if (m_publications[i]->sid() == sid) {
            auto* p = m_publications.takeAt(i);
            // Without clearing the parent, the participant's destructor would still delete an
            // object that now belongs to the caller.
            p->setParent(nullptr);
            return p;
        }
    }
    return nullptr;
}

}  // namespace kv::room::sfu
