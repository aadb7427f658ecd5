// The program's resources: string table, menus, accelerators, toolbars and
// icons, and the actions, menu bar and toolbars built from them.
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/command_table.h"
#include "platform/lazy_icon.h"
#include "platform/svg_icon_pixels.h"
#include "shell/command_actions.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Every id a menu item or toolbar button sends.
std::set<UINT> UsedIds() {
    // A set is used, so an id that several menu items, buttons and accelerators send is counted
    // once.
    std::set<UINT> ids;
    // Menu items with id zero send no command and are left out.
    for (const MenuItemResource& item : MenuResources())
        if (item.id)
            ids.insert(item.id);
    for (const ToolBarResource& bar : ToolBarResources())
        for (UINT id : bar.buttons)
            if (id)
                ids.insert(id);
    for (const AcceleratorResource& accel : AcceleratorResources())
        ids.insert(accel.id);
    return ids;
}

// The icons compiled in from the qrc, as "icons/name.svg".
QStringList QrcFiles() {
    // Qt lists the bare file names, so the prefix is added to give the same "icons/name.svg" form
    // that the icon test later builds from each command's icon name.
    QStringList files;
    for (const QString& name : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
        files << QStringLiteral("icons/") + name;
    return files;
}

// Each id that a menu, a toolbar or an accelerator uses must have a string-table entry with a
// non-empty prompt; toolbar buttons must also have a tooltip and an icon path.
TEST(ResourcesTest, EveryUsedIdHasAPromptAndEveryButtonAnIcon) {
    for (UINT id : UsedIds()) {
        EXPECT_NE(FindCommandResource(id), nullptr) << id;
        EXPECT_FALSE(CommandPrompt(id).isEmpty()) << id;
    }
    // Zero entries in a bar's button list carry no command, so they are skipped here as in
    // UsedIds.
    for (const ToolBarResource& bar : ToolBarResources())
        for (UINT id : bar.buttons)
            if (id) {
                EXPECT_FALSE(CommandTooltip(id).isEmpty()) << id;
                EXPECT_FALSE(CommandIconPath(id).isEmpty()) << id;
            }
}

TEST(ResourcesTest, NoIdOrTextServesTwoCommands) {
    // insert() reports false in second when the id is already in the set, so each repeat of an id
    // fails once.
    std::set<UINT> ids;
    for (const CommandResource& command : CommandResources())
        EXPECT_TRUE(ids.insert(command.id).second) << "string table names twice: " << command.id;

    // Two maps are used: the first catches one menu place holding two ids, the second catches one
    // id sitting in two places.
    std::map<QString, UINT> menuIdByPath;
    std::map<UINT, QString> menuPathById;
    for (const MenuItemResource& item : MenuResources()) {
        if (!item.id)
            continue;
        // Only the text before the first tab is compared, so the key text shown after the tab does
        // not make two places look different.
        QString path = QString::fromUtf8(item.path).section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(menuIdByPath.emplace(path, item.id).second) << path.toStdString();
        EXPECT_TRUE(menuPathById.emplace(item.id, path).second)
            << "id in two menu places: " << item.id;
    }

    std::map<QKeySequence, UINT> idByKey;
    for (const AcceleratorResource& accel : AcceleratorResources()) {
        // The key text is parsed as portable text and printed back; the round trip differs only
        // when Qt misreads or does not know a key name.
        QKeySequence key(QString::fromLatin1(accel.key), QKeySequence::PortableText);
        // A name Qt does not know would leave the key dead.
        EXPECT_EQ(key.toString(QKeySequence::PortableText), QString::fromLatin1(accel.key));
        // The same key may be listed twice for one id; only a key that leads to two different ids
        // fails.
        auto [it, fresh] = idByKey.emplace(key, accel.id);
        EXPECT_TRUE(fresh || it->second == accel.id) << "key bound twice: " << accel.key;
    }

    // Toolbar ids must be unique, and each non-empty icon name may belong to only one command; an
    // empty name means the command has no icon.
    std::set<UINT> bars;
    std::set<QString> icons;
    for (const ToolBarResource& bar : ToolBarResources())
        EXPECT_TRUE(bars.insert(bar.id).second) << bar.id;
    for (const CommandResource& command : CommandResources())
        if (*command.icon) {
            EXPECT_TRUE(icons.insert(QString::fromUtf8(command.icon)).second)
                << "icon shared by two commands: " << command.icon;
        }
}

// For each menu item that shows a key after a tab, the shown key must equal the first accelerator
// listed for that id in table order. If no accelerator exists, first stays empty and the item
// fails.
TEST(ResourcesTest, MenuKeysMatchTheAcceleratorTable) {
    for (const MenuItemResource& item : MenuResources()) {
        QString path = QString::fromUtf8(item.path);
        if (!path.contains(QLatin1Char('\t')))
            continue;
        // section(tab, 1) takes the text between the first tab and any second tab.
        QKeySequence shown(path.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
        QKeySequence first;
        for (const AcceleratorResource& accel : AcceleratorResources())
            if (accel.id == item.id) {
                first = QKeySequence(QString::fromLatin1(accel.key), QKeySequence::PortableText);
                break;
            }
        EXPECT_EQ(shown, first) << item.path;
    }
}

TEST(ResourcesTest, TenToolbarsInCreationOrderWithTheirTitles) {
    const std::vector<std::pair<UINT, const char*>> expected = {
        {IDR_MAINFRAME, "Standard"},        {IDR_PALETTE, "Draw Tools"},
        {IDR_LINE_STYLE_BAR, "Line Style"}, {IDR_FILL_STYLE_BAR, "Fill Style"},
        {IDR_LEVEL_BAR, "Drawing Level"},   {IDR_LAYOUT_BAR, "Layout"},
        {IDR_ROTATE_BAR, "Rotate"},         {IDR_REFLECT_BAR, "Reflect"},
        {IDR_WEB_BAR, "Web Graphics"},      {IDR_GROUP_BAR, "Group"}};
    // Order matters: entry i of the table must be the bar listed at position i, not merely a bar
    // somewhere in the table.
    ASSERT_EQ(ToolBarResources().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ToolBarResources()[i].id, expected[i].first);
        EXPECT_STREQ(ToolBarResources()[i].title, expected[i].second);
    }
    // The style bars' combo boxes take the place of these buttons.
    auto has = [](UINT bar, UINT id) {
        const auto& buttons = FindToolBarResource(bar)->buttons;
        return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
    };
    EXPECT_TRUE(has(IDR_LINE_STYLE_BAR, ID_LINE_STYLE_COMBO));
    EXPECT_TRUE(has(IDR_FILL_STYLE_BAR, ID_FILL_STYLE_COMBO));
    // The four-point ellipse command must not appear as a palette button.
    EXPECT_FALSE(has(IDR_PALETTE, ID_DRAW_ELLIPSE_4P));
}

TEST(ResourcesTest, StringTableTexts) {
    struct Case {
        UINT id;
        const char* text;
    };
    // Entries written with a newline hold two parts, and here both parts are the same text.
    const Case cases[] = {
        {ID_DRAW_LINE, "Draw a line\nDraw a line"},
        {ID_LINE_DOT, "Dotted Line\nDotted Line"}, // what the line-style combo lists
        {ID_FILL_NONE, "No fill\nNo fill"},
        {ID_LEVEL_NONE,
         "No grid or mathematical drawing used.\nNo grid or mathematical drawing used."},
        {0xE000, "Lumbrel200"},
        {34000, "No Arrowhead"},
        {34022, "Asterisk"},
        {1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadResourceString(c.id), QString::fromUtf8(c.text)) << c.id;
    // The status-text pane's resource is 110 asterisks, and the app test sizes the pane by the
    // width of that string.
    EXPECT_EQ(LoadResourceString(ID_INDICATOR_STATUS_TEXT), QString(110, QLatin1Char('*')));
}

// Each command's icon must exist in the qrc. Each qrc file must also render as line art at each
// size: at 24 pixels, for example, 576 pixels gives more than 28 and fewer than 518 pixels with
// alpha above 128.
TEST(ResourcesTest, EveryIconIsAValidSvgThatDrawsAtToolbarSizes) {
    QStringList files = QrcFiles();
    ASSERT_FALSE(files.isEmpty());
    std::set<QString> listed(files.begin(), files.end());
    for (const CommandResource& command : CommandResources())
        if (*command.icon) {
            EXPECT_TRUE(listed.count(QStringLiteral("icons/%1.svg").arg(command.icon)))
                << command.icon;
        }
    for (const QString& file : files) {
        // ":/" plus "icons/name.svg" gives the resource path.
        QSvgRenderer svg(QStringLiteral(":/") + file);
        ASSERT_TRUE(svg.isValid()) << file.toStdString();
        for (int size : {16, 24, 48}) { // 48: 24 at 200%
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            svg.render(&painter);
            painter.end();
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    inked += qAlpha(image.pixel(x, y)) > 128;
            // Line art: visible, but not a solid block.
            EXPECT_GT(inked, size * size / 20) << file.toStdString() << " at " << size;
            EXPECT_LT(inked, size * size * 9 / 10) << file.toStdString() << " at " << size;
        }
    }
}

// The icons made at start-up are read only when drawn; they must look and
// measure as Qt's own icons of the same files, in every mode and at sizes
// that are not the drawing's own, square or not.
TEST(ResourcesTest, IconsReadWhenDrawnMatchQtsOwn) {
    // The application icon is added by hand because it sits outside the icons folder.
    QStringList files = QrcFiles() << QStringLiteral("app/lumbrel2.svg");
    for (const QString& file : files) {
        const QString path = QStringLiteral(":/") + file;
        const QIcon own(path), lazy = LazySvgIcon(path);
        EXPECT_FALSE(lazy.isNull());
        // The non-square sizes 40x22 and 13x30 test how each icon fits and centres in a size that
        // is not its own.
        for (QSize size : {QSize(16, 16), QSize(24, 24), QSize(48, 48), QSize(40, 22), QSize(13, 30)})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                SCOPED_TRACE(file.toStdString() + " " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()) + " mode " + std::to_string(int(mode)));
                EXPECT_EQ(lazy.actualSize(size, mode), own.actualSize(size, mode));
                EXPECT_EQ(lazy.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage());
                // Both images get a 6-pixel margin and are painted at (3,3), so anything drawn
                // outside the target rectangle is also compared. The white fill makes differences
                // in blending show.
                QImage a(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied), b(a.size(), a.format());
                a.fill(Qt::white);
                b.fill(Qt::white);
                QPainter pa(&a), pb(&b);
                lazy.paint(&pa, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode);
                own.paint(&pb, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode);
                pa.end();
                pb.end();
                EXPECT_EQ(a, b);
            }
    }
}

// The first window draws its icons from pixels made when the program was
// built; every icon of the resources has them at the sizes of a screen of
// ordinary resolution, the same as drawing the file now (a build that did
// not draw an icon again after it changed fails here).
TEST(ResourcesTest, EveryIconIsDrawnAtBuildTimeAsTheFileDrawsIt) {
    // Only the sides in kBakedSvgIconSides have pixels made at build time. Each baked image must
    // equal a fresh RenderSvgIcon of the same file.
    QStringList files = QrcFiles() << QStringLiteral("app/lumbrel2.svg");
    for (const QString& file : files) {
        const QString path = QStringLiteral(":/") + file;
        QSvgRenderer svg(path);
        for (int side : kBakedSvgIconSides) {
            const QImage baked = BakedSvgIcon(path, side);
            ASSERT_FALSE(baked.isNull()) << file.toStdString() << " at " << side;
            EXPECT_EQ(baked, RenderSvgIcon(svg, side)) << file.toStdString() << " at " << side;
        }
        // Side 20 is not baked, so this call must return a null image instead of a scaled one.
        EXPECT_TRUE(BakedSvgIcon(path, 20).isNull());
    }
    EXPECT_TRUE(BakedSvgIcon(QStringLiteral(":/icons/no_such_icon.svg"), 24).isNull());
}

// CopyOnly handles only ID_EDIT_COPY through its command map and counts the calls, which gives the
// router a chain target with one handler.
class CopyOnly : public CCmdTarget {
    DECLARE_COMMAND_MAP()
public:
    void OnEditCopy() { ++copies; }
    int copies = 0;
};
BEGIN_COMMAND_MAP(CopyOnly, CCmdTarget)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
END_COMMAND_MAP()

class CommandActionsTest : public ::testing::Test {
protected:
    // The router and the owner are declared before actions, so both exist when actions is built
    // from them and are destroyed after it.
    CCommandRouter router;
    QObject owner;
    CCommandActions actions{router, &owner};
};

TEST_F(CommandActionsTest, MenuBarFollowsTheMenuTree) {
    // The bar is built with no parent, and the unique_ptr owns it.
    std::unique_ptr<QMenuBar> bar(actions.BuildMenuBar(nullptr));
    QStringList titles;
    for (QAction* top : bar->actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "F&ormat", "&Tools", "&Window", "&Help"}));

    // The actions have their menu wording at once; a menu's items are made
    // when it first opens, once.
    EXPECT_EQ(CommandAction(ID_PREF_DECIMAL_POINT)->text(), u"&Decimal Point ...");
    // Index 3 is Tools, following the title order checked just above.
    QMenu* tools = bar->actions()[3]->menu();
    // A menu has no items until its first aboutToShow. A second emit must leave the same list, not
    // add a second copy of each item.
    EXPECT_TRUE(tools->actions().isEmpty());
    emit tools->aboutToShow();
    const QList<QAction*> toolsItems = tools->actions();
    EXPECT_FALSE(toolsItems.isEmpty());
    emit tools->aboutToShow();
    EXPECT_EQ(tools->actions(), toolsItems);

    // Tools>Preferences>Equations>Decimal Point ...
    QMenu* preferences = nullptr;
    for (QAction* a : tools->actions())
        if (a->text() == u"&Preferences")
            preferences = a->menu();
    ASSERT_NE(preferences, nullptr);
    // The first item under Preferences is the Equations submenu, and that submenu's first item is
    // the same shared Decimal Point action.
    QMenu* equations = preferences->actions()[0]->menu();
    ASSERT_NE(equations, nullptr);
    EXPECT_EQ(equations->actions()[0], CommandAction(ID_PREF_DECIMAL_POINT));
    EXPECT_EQ(CommandAction(ID_PREF_DECIMAL_POINT)->text(), u"&Decimal Point ...");

    QAction* del = CommandAction(ID_EDIT_DELETE);
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->text(), u"&Delete");
    EXPECT_EQ(del->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(CommandAction(ID_EDIT_COPY)->shortcuts().size(), 2);
    EXPECT_EQ(CommandAction(ID_DRAW_LINE)->statusTip(), u"Draw a line");
    // An id with no action gives nullptr.
    EXPECT_EQ(CommandAction(12345), nullptr);

    // Opening Edit asks the chain; choosing Copy reaches its handler.
    CopyOnly target;
    // The lambda captures target by reference, so target must stay alive for as long as the router
    // can call the chain.
    router.SetChain([&target] { return CCommandRouter::Chain{&target}; });
    QMenu* edit = bar->actions()[1]->menu();
    // Opening Edit refreshes its items from the chain: Copy has a handler and comes on, while Undo
    // has none and stays off.
    emit edit->aboutToShow();
    EXPECT_TRUE(CommandAction(ID_EDIT_COPY)->isEnabled());
    EXPECT_FALSE(CommandAction(ID_EDIT_UNDO)->isEnabled());
    CommandAction(ID_EDIT_COPY)->trigger();
    EXPECT_EQ(target.copies, 1);
}

// Each action carries the keys of its accelerators as Qt reads their text.
TEST_F(CommandActionsTest, ActionsCarryTheirAcceleratorsAsQtReadsThem) {
    // Accelerators are grouped per id in table order, so an id with two keys, such as Copy,
    // expects both in that order.
    std::map<UINT, QList<QKeySequence>> keys;
    for (const AcceleratorResource& accel : AcceleratorResources())
        keys[accel.id].append(
            QKeySequence(QString::fromLatin1(accel.key), QKeySequence::PortableText));
    // This guard stops an empty or tiny table from letting the loop below pass with nothing
    // checked.
    ASSERT_GT(keys.size(), 20u);
    for (const auto& [id, expected] : keys) {
        QAction* action = CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->shortcuts(), expected) << action->text().toStdString();
    }
}

TEST_F(CommandActionsTest, ToolbarsCarryTheirButtonsAndUnhandledCommandsAreOff) {
    // A bar built from IDR_PALETTE takes its title and its objectName "ToolBar" plus the id from
    // the resource. An unknown id such as 999 gives nullptr.
    std::unique_ptr<QToolBar> palette(actions.BuildToolBar(IDR_PALETTE, nullptr));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->windowTitle(), u"Draw Tools");
    EXPECT_EQ(palette->objectName(), u"ToolBar132");
    const auto& buttons = FindToolBarResource(IDR_PALETTE)->buttons;
    ASSERT_EQ(palette->actions().size(), qsizetype(buttons.size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(CommandIdOf(palette->actions()[int(i)]), buttons[i]);
        EXPECT_FALSE(palette->actions()[int(i)]->icon().isNull());
    }
    EXPECT_EQ(actions.BuildToolBar(999, nullptr), nullptr);

    // Nothing handles anything yet: every command shows disabled.
    router.IdleUpdate();
    for (QAction* action : palette->actions())
        EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(CommandAction(ID_EDIT_UNDO)->isEnabled());
    // The Nudge Left action must be among AcceleratorActions().
    EXPECT_TRUE(actions.AcceleratorActions().contains(CommandAction(ID_NUDGE_LEFT)));
}

} // namespace
