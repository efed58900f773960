/*
 * Builds the accessible objects for skin surfaces and label buttons. Qt calls the factory with an
 * object and gets a wrapper for it; a surface's wrapper then makes one child per command zone when
 * its children are first asked for. Those children live in Qt's accessibility cache and are
 * reached through ids, which the surface wrapper has to delete. A press from a screen reader goes
 * back to the surface's clicked signal or to the label button's command.
 */
#include "framework/skin/skin_accessibility.h"

#include "framework/skin/hot_zone_surface.h"
#include "framework/skin/label_button.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace korvel {

namespace {

// One command zone of a surface. Not a QObject: it is kept in Qt's accessibility cache by its
// id for as long as the surface's own interface lives.
class ZoneAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ZoneAccessible(HotZoneSurface *surface, int zone) : surface_(surface), zone_(zone) {}

    int zone() const { return zone_; }

    // The zone number is checked again on each call because the surface may be gone, or its table
    // shorter, while a client still holds this interface.
    bool isValid() const override { return surface_ && zone_ < surface_->zones().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return surface_ ? surface_->window()->windowHandle() : nullptr; }
    // With the surface gone the guarded pointer is null, and the query then gives null as well.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(surface_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return surface_->zoneName(zone_);
        if (t == QAccessible::Description)
            return surface_->zones().tooltip(zone_);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = surface_->zoneRectPixels(zone_);
        // Zone rectangles are in widget pixels while accessibility expects screen coordinates;
        // moving the corner is enough, as the size stays the same.
        return QRect(surface_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !surface_ || !surface_->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the press action through this cast; without it a zone would be announced as a
        // button but could not be pressed.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Emits clicked with this zone directly, so neither the pressed zone nor the pressed look
        // changes.
        if (name == pressAction() && isValid())
            surface_->activateZone(zone_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<HotZoneSurface> surface_;
    int zone_;
};

// The surface: its command zones first, then its child widgets (texts, pictures, lists).
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(HotZoneSurface *surface) : QAccessibleWidget(surface, QAccessible::Grouping) {}
    // The cache owns the zone interfaces, so they would outlive this object if they were not
    // deleted here.
    ~SurfaceAccessible() override { dropZones(); }

    int childCount() const override { return static_cast<int>(zones().size()) + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        const auto &ids = zones();
        if (index < 0)
            return nullptr;
        if (index < static_cast<int>(ids.size()))
            return QAccessible::accessibleInterface(ids[static_cast<std::size_t>(index)]);
        // Indexes past the zones are shifted down for the base class: with 3 command zones, index
        // 2 is the last zone and index 3 is child widget 0.
        return QAccessibleWidget::child(index - static_cast<int>(ids.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto &ids = zones();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAccessible::accessibleInterface(ids[i]) == child)
                return static_cast<int>(i);
        const int widget = QAccessibleWidget::indexOfChild(child);
        // The reverse shift of child(). A miss has to stay -1: with 3 zones, adding the count
        // would turn it into 2, the index of a real zone.
        return widget < 0 ? -1 : widget + static_cast<int>(ids.size());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A widget over a zone (a text, a list) is what the pointer there meets first.
        if (QAccessibleInterface *widget = QAccessibleWidget::childAt(x, y))
            return widget;
        auto *s = static_cast<HotZoneSurface *>(widget());
        const QPointF twips = s->toTwips(s->mapFromGlobal(QPoint(x, y)));
        const int hit = s->zones().hitTest(static_cast<float>(twips.x()), static_cast<float>(twips.y()));
        // The hit is a number in the zone table, not a position in ids, since zones without a
        // command have no id. Zone numbers are therefore compared, and a hit on a zone without a
        // command matches nothing.
        for (QAccessible::Id id : zones())
            if (static_cast<ZoneAccessible *>(QAccessible::accessibleInterface(id))->zone() == hit)
                return QAccessible::accessibleInterface(id);
        return nullptr;
    }

private:
    // Built when first asked for and again when the surface's table changed.
    const std::vector<QAccessible::Id> &zones() const
    {
        auto *s = static_cast<HotZoneSurface *>(widget());
        if (s && s->zones().size() != builtFor_) {
            const_cast<SurfaceAccessible *>(this)->dropZones();
            // Set after dropZones(), which resets it to -1.
            builtFor_ = s->zones().size();
            // Only zones with a command get an id: if zones 1 and 3 of five have none, the ids
            // stand for zones 0, 2 and 4, and child 1 is zone 2.
            for (int z = 0; z < builtFor_; ++z)
                if (!s->zones().command(z).isEmpty())
                    ids_.push_back(QAccessible::registerAccessibleInterface(new ZoneAccessible(s, z)));
        }
        return ids_;
    }
    void dropZones()
    {
        // Deleting by id also destroys the ZoneAccessible and takes it out of the cache.
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
        // No table has size -1, so the next zones() call rebuilds even for an empty table.
        builtFor_ = -1;
    }

    mutable std::vector<QAccessible::Id> ids_;
    mutable int builtFor_ = -1;
};

// A label button: a button named by its tooltip, or its command's text, that presses like a click.
class LabelButtonAccessible : public QAccessibleWidget {
public:
    explicit LabelButtonAccessible(LabelButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        auto *b = static_cast<LabelButton *>(widget());
        if (t == QAccessible::Name) {
            if (!b->toolTip().isEmpty())
                return b->toolTip();
            return b->command() ? b->command()->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Runs the command without a mouse press, so the outline keeps its colour; a button
        // without a command does nothing.
        if (name == pressAction())
            static_cast<LabelButton *>(widget())->runAction();
    }
};

// The class name is ignored and the object itself is cast, so subclasses are matched too. Null
// leaves other objects to Qt's remaining factories.
QAccessibleInterface *skinFactory(const QString &, QObject *object)
{
    if (auto *surface = qobject_cast<HotZoneSurface *>(object))
        return new SurfaceAccessible(surface);
    if (auto *button = qobject_cast<LabelButton *>(object))
        return new LabelButtonAccessible(button);
    return nullptr;
}

}  // namespace

void installSkinAccessibility()
{
    // A static local is initialised once, even with several threads calling, so each surface or
    // button can call this freely.
    static const bool installed = [] {
        QAccessible::installFactory(skinFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace korvel
