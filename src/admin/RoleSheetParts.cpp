/*
 * Provides the scrolling frame and the building blocks from which role sheets are put together. A
 * derived sheet calls the add methods in the order the parts should appear in m_column. The chips,
 * the lock box and the permission rows write the user's choices straight into m_color,
 * m_deviceLock and m_permissions, so the sheet reads those instead of the widgets. Choosing a
 * colour resets the permissions and rebuilds their rows.
 */
#include "admin/RoleSheetParts.h"

#include "admin/ModeratorsScreen.h"
#include "core/ui/FlowLayout.h"
#include "core/ui/OverlaySheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv::admin {

namespace {

// On a desktop there is no on-screen keyboard: the inset is the 16 alone.
constexpr int kBottomInset = 16;
// Half the icon's side: 8 gives a pixmap of 16 by 16 with the circle filling it.
constexpr int kSwatchRadius = 8;

QIcon swatch(const QColor& color)
{
    QPixmap pm(2 * kSwatchRadius, 2 * kSwatchRadius);
    // A new pixmap has undefined content, so the corners around the circle must be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(pm.rect());
    return QIcon(pm);
}

}  // namespace

RoleSheetParts::RoleSheetParts(ModeratorsScreen& screen, QString startColor, PermissionSet startPermissions,
                               bool deviceLock)
    : m_screen(&screen),
      m_t(screen.translator()),
      m_colors(screen.state().colors),
      m_choices(screen.assignableRoleColors()),
      m_color(std::move(startColor)),
      m_permissions(std::move(startPermissions)),
      m_deviceLock(deviceLock)
{
    setLayoutDirection(screen.layoutDirection());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("roleSheetScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, kBottomInset);
    m_column->setSpacing(8);
    // The content gets its layout before it is handed to the scroll area. Parts created later with
    // the sheet as parent are moved under this widget when m_column takes them in.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    setMinimumSize(360, 420);
}

QLabel* RoleSheetParts::plainLabel(const QString& text, QWidget* parent, const char* style)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (style)
        l->setStyleSheet(QLatin1String(style));
    return l;
}

void RoleSheetParts::addDivider()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_column->addWidget(line);
}

QWidget* RoleSheetParts::addColorChips()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("roleColorChips"));
    auto* flow = new core::FlowLayout(area);
    for (const room::RoleColorRow& row : m_choices) {
        const QString key = row.value(QLatin1String("key")).toString();
        auto* chip = new QPushButton(area);
        chip->setObjectName(QStringLiteral("roleColorChip"));
        chip->setProperty("colorKey", key);
        chip->setCheckable(true);
        // The display name is outside text; a button shows it as is.
        chip->setText(row.value(QLatin1String("display_name")).toString());
        const QJsonValue hex = row.value(QLatin1String("color_hex"));
        // A colour that is null or not a string is passed as none, which yields the grey swatch.
        chip->setIcon(swatch(RoleColorChoices::swatchColor(hex.isString() ? std::optional<QString>(hex.toString())
                                                                          : std::nullopt)));
        // clicked is used, not toggled: markChips calls setChecked, which emits toggled and would
        // lead back into chooseColor.
        connect(chip, &QPushButton::clicked, this, [this, key] { chooseColor(key); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    markChips();
    m_column->addWidget(area);
    return area;
}

QCheckBox* RoleSheetParts::addDeviceLockRow()
{
    m_lockRow = new QCheckBox(m_t.tr("device_lock"), this);
    m_lockRow->setObjectName(QStringLiteral("roleDeviceLock"));
    // Set before connecting, so the handler runs only for later changes.
    m_lockRow->setChecked(m_deviceLock);
    connect(m_lockRow, &QCheckBox::toggled, this, [this](bool on) { m_deviceLock = on; });
    m_column->addWidget(m_lockRow);
    return m_lockRow;
}

QWidget* RoleSheetParts::addPermissionArea()
{
    m_rowsArea = new QWidget(this);
    m_rowsArea->setObjectName(QStringLiteral("rolePermissionRows"));
    m_rowsLayout = new QVBoxLayout(m_rowsArea);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_rowsArea);
    rebuildRows();
    return m_rowsArea;
}

// Ticks made by hand are lost, even when the chosen chip is clicked again. m_color has to be set
// first, since both calls at the end read it.
void RoleSheetParts::chooseColor(const QString& key)
{
    m_color = key;
    m_permissions = PermissionSet(m_colors.defaultPermissions(key));
    markChips();
    rebuildRows();
}

// A click on a checkable button flips it by itself, so the chosen chip would go off when clicked
// twice; this sets them all from m_color again. If no chip has that key, none is checked.
void RoleSheetParts::markChips()
{
    for (QPushButton* chip : m_chips)
        chip->setChecked(chip->property("colorKey").toString() == m_color);
}

void RoleSheetParts::rebuildRows()
{
    // Without a permission area there is nothing to rebuild, so a colour can be chosen before the
    // area is added or without one.
    if (!m_rowsLayout)
        return;
    // Deleting a row at once also takes it out of the layout. The rows' own handlers never come
    // here, so no row is deleted while it is emitting.
    for (QCheckBox* row : m_rows)
        delete row;
    m_rows.clear();
    delete m_noRows;
    // Reset so that the next rebuild doesn't delete the same label twice.
    m_noRows = nullptr;
    // The rows always come from the chosen colour's defaults; other keys of the set stay.
    const QStringList keys = m_colors.defaultPermissions(m_color);
    if (keys.isEmpty()) {
        m_noRows = plainLabel(m_t.tr("no_moderators"), m_rowsArea);
        m_noRows->setObjectName(QStringLiteral("roleNoPermissions"));
        m_rowsLayout->addWidget(m_noRows);
        return;
    }
    for (const QString& key : keys) {
        auto* row = new QCheckBox(m_t.permissionLabel(key), m_rowsArea);
        row->setObjectName(QStringLiteral("rolePermission"));
        row->setProperty("permissionKey", key);
        // With defaults a and b and a set of a and x, row a is ticked, b is not, and x has no row
        // but remains in the set. The tick is set before connecting, so building the rows does not
        // alter m_permissions.
        row->setChecked(m_permissions.contains(key));
        connect(row, &QCheckBox::toggled, this, [this, key](bool on) {
            if (on)
                m_permissions.add(key);
            else
                m_permissions.remove(key);
        });
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
}

void RoleSheetParts::closeSheet()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<core::OverlaySheet*>(w)) {
            sheet->closeSheet();
            return;
        }
    // Outside an OverlaySheet the widget removes itself; it is hidden first because deleteLater
    // acts only when control returns to the event loop.
    hide();
    deleteLater();
}

}  // namespace kv::admin
