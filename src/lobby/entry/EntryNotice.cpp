#include "lobby/entry/EntryNotice.h"

#include "core/ui/OverlaySheet.h"
#include "core/ui/SharedWidgetMetrics.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::lobby {

namespace {

const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kAmber(0xE3, 0xA0, 0x11);
const QColor kRed(0xF4, 0x43, 0x36);

class TintIcon final : public QWidget {
public:
    TintIcon(QColor tint, QWidget* parent) : QWidget(parent), m_tint(tint) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(m_tint, 3.5));
        p.drawEllipse(r);
        p.setPen(QPen(m_tint, 4, Qt::SolidLine, Qt::RoundCap));
        const double cx = r.center().x();
        p.drawLine(QPointF(cx, r.top() + r.height() * 0.25), QPointF(cx, r.top() + r.height() * 0.58));
        p.drawPoint(QPointF(cx, r.top() + r.height() * 0.76));
    }

private:
    QColor m_tint;
};

EntryNotice* open(QWidget* context, EntryNotice* notice)
{
    // The same notice asked for twice stays one card.
    const QString key = QStringLiteral("entryNotice:") + notice->texts().join(QLatin1Char('\n'));
    core::OverlaySheet* sheet =
        core::OverlaySheet::showOver(context, notice, core::OverlaySheet::Placement::center, true, key);
    if (!sheet)
        return nullptr;
    QObject::connect(notice, &EntryNotice::done, sheet, &core::OverlaySheet::closeSheet);
    return notice;
}

}  // namespace

EntryNotice::EntryNotice(const core::Translator& t, QColor tint, const QString& title, const QString& body,
                         QWidget* parent)
    : QWidget(parent), m_tint(tint), m_icon(new TintIcon(tint, this)), m_ok(new QPushButton(t.tr("ok"), this))
{
    setObjectName(QStringLiteral("entryNotice"));
    setLayoutDirection(t.textDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 14);
    column->setSpacing(10);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    if (!title.isEmpty())
        addText(title, true, false);
    if (!body.isEmpty())
        addText(body, false, false);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &EntryNotice::done);
}

QLabel* EntryNotice::addText(const QString& text, bool strong, bool muted)
{
    auto* l = new QLabel(text, this);
    l->setTextFormat(Qt::PlainText);  // a lock reason comes from the server
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(core::SharedWidgetMetrics::kDialogText);
    if (strong)
        f.setWeight(QFont::ExtraBold);
    if (muted) {
        f.setPixelSize(core::SharedWidgetMetrics::kDialogText - 2);
        l->setStyleSheet(QStringLiteral("color: #8A8A8A;"));
    }
    l->setFont(f);
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Texts stand above the button.
    column->insertWidget(m_labels.size() + 1, l);
    m_labels.append(l);
    return l;
}

void EntryNotice::addNote(const QString& text) { addText(text, false, true); }

QStringList EntryNotice::texts() const
{
    QStringList out;
    for (QLabel* l : m_labels)
        out << l->text();
    return out;
}

EntryNotice* showAccountInUseDialog(QWidget* context, const core::Translator& t)
{
    return open(context, new EntryNotice(t, kOrange, t.tr("err_account_in_use_title"), t.tr("err_account_in_use_body")));
}

EntryNotice* showRoomExpiredDialog(QWidget* context, const core::Translator& t)
{
    return open(context, new EntryNotice(t, kAmber, t.tr("err_room_expired"), {}));
}

EntryNotice* showRoomSuspendedDialog(QWidget* context, const core::Translator& t)
{
    return open(context, new EntryNotice(t, kRed, {}, t.tr("err_room_suspended")));
}

EntryNotice* showBanDialog(QWidget* context, const core::Translator& t, bool global)
{
    return open(context, new EntryNotice(t, kRed, {}, t.tr(global ? "err_banned_global_hint" : "err_banned_room")));
}

EntryNotice* showRoomLockedDialog(QWidget* context, const core::Translator& t, const std::optional<QString>& reason)
{
    auto* notice = new EntryNotice(t, kRed, {}, t.tr("room_locked_msg"));
    if (reason && !reason->trimmed().isEmpty())
        notice->addNote(reason->trimmed());
    return open(context, notice);
}

}  // namespace kv::lobby
