#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "room/sfu/SfuTypes.h"

namespace kv::room::sfu {

class Publication;

// A member of the room: identity, display name and the metadata text the server gave it.
class Participant : public QObject {
    Q_OBJECT
public:
    Participant(QString identity, QString name, QString metadata, QObject* parent = nullptr);
    ~Participant() override;

    [[nodiscard]] const QString& identity() const { return m_identity; }
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& metadata() const { return m_metadata; }
    [[nodiscard]] virtual bool isLocal() const = 0;

    [[nodiscard]] const QList<Publication*>& publications() const { return m_publications; }
    [[nodiscard]] QList<Publication*> publications(TrackKind kind) const;
    [[nodiscard]] Publication* publication(const QString& sid) const;
    [[nodiscard]] Publication* publication(TrackSource source) const;

    // Kept up to date by the room implementation. Return whether the value changed.
    bool setName(const QString& name);
    bool setMetadata(const QString& metadata);
    // Takes ownership.
    void addPublication(Publication* publication);
    // Gives ownership back to the caller, who deletes it once nobody needs it.
    Publication* takePublication(const QString& sid);

private:
    QString m_identity;
    QString m_name;
    QString m_metadata;
    QList<Publication*> m_publications;
};

}  // namespace kv::room::sfu
