#include "shell/command_actions.h"

#include "platform/command_router.h"
#include "platform/command_table.h"
#include "platform/lazy_icon.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

CCommandActions* g_actions = nullptr;

// A menu item's own text, without the key shown after the tab.
QString ItemText(const QString& segment) {
    return segment.section(QLatin1Char('\t'), 0, 0);
}

// The texts carry no underlined letters of their own, so each menu's
// items get theirs here, the desktop's way: the first letter of a word
// that no item above has taken (`taken`), else a free letter of a later
// word, which tells apart items that share their first word ("Print
// P_review", "Print S_etup"), else any free letter.  An '&' of the text is
// shown as itself.
QString WithMnemonic(const QString& text, QString& taken) {
    auto isFree = [&](qsizetype i) {
        return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower());
    };
    qsizetype letter = -1;
    for (qsizetype i = 0; i < text.size() && letter < 0; ++i)
        if ((i == 0 || text[i - 1] == QLatin1Char(' ')) && isFree(i))
            letter = i;
    const qsizetype firstSpace = text.indexOf(QLatin1Char(' '));
    for (qsizetype i = firstSpace + 1; firstSpace >= 0 && i < text.size() && letter < 0; ++i)
        if (isFree(i))
            letter = i;
    for (qsizetype i = 0; i < text.size() && letter < 0; ++i)
        if (isFree(i))
            letter = i;
    QString shown;
    shown.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == letter || text[i] == QLatin1Char('&'))
            shown += QLatin1Char('&');
        shown += text[i];
    }
    if (letter >= 0)
        taken += text[letter].toLower();
    return shown;
}

// An accelerator's key from its portable text ("Ctrl+Shift+PgUp"), as
// QKeySequence reads it.  Qt's own reading looks each name up in tables it
// builds on first use, which costs the start-up more than all the actions
// together; a text with a name not known here is left to it.
QKeySequence AcceleratorKey(const char* text) {
    static constexpr struct {
        const char* name;
        Qt::Key key;
    } kNamed[] = {{"Backspace", Qt::Key_Backspace},
                  {"Del", Qt::Key_Delete},
                  {"Ins", Qt::Key_Insert},
                  {"PgUp", Qt::Key_PageUp},
                  {"PgDown", Qt::Key_PageDown},
                  {"Left", Qt::Key_Left},
                  {"Right", Qt::Key_Right},
                  {"Up", Qt::Key_Up},
                  {"Down", Qt::Key_Down},
                  {"Home", Qt::Key_Home},
                  {"End", Qt::Key_End},
                  {"Esc", Qt::Key_Escape},
                  {"Tab", Qt::Key_Tab},
                  {"Space", Qt::Key_Space},
                  {"Return", Qt::Key_Return},
                  {"Enter", Qt::Key_Enter}};
    static constexpr struct {
        const char* prefix;
        Qt::KeyboardModifier modifier;
    } kModifiers[] = {{"Ctrl+", Qt::ControlModifier},
                      {"Shift+", Qt::ShiftModifier},
                      {"Alt+", Qt::AltModifier},
                      {"Meta+", Qt::MetaModifier}};
    std::string_view rest(text);
    Qt::KeyboardModifiers modifiers;
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : kModifiers)
            if (rest.starts_with(m.prefix)) {
                modifiers |= m.modifier;
                rest.remove_prefix(std::strlen(m.prefix));
                found = true;
            }
    }
    int key = 0;
    if (rest.size() == 1 &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9')))
        key = rest[0]; // Qt::Key_A.. and Qt::Key_0.. are their characters
    else if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'F') {
        int n = 0;
        for (char c : rest.substr(1))
            n = n >= 0 && c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1;
        if (n >= 1 && n <= 35)
            key = Qt::Key_F1 + n - 1;
    } else {
        for (const auto& named : kNamed)
            if (rest == named.name)
                key = named.key;
    }
    if (!key)
        return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

// A menu of the resources, its items not yet made.
struct MenuNode {
    QString title; // with its underlined letter
    struct Item {
        QPointer<QAction> action;
        std::shared_ptr<MenuNode> menu; // a submenu
        bool separator = false;
    };
    std::vector<Item> items;
    bool filled = false;
};

// Gives the items and submenus their underlined letters, menu by menu.
void AddMnemonics(MenuNode& node) {
    QString taken;
    for (MenuNode::Item& item : node.items) {
        if (item.menu) {
            item.menu->title = WithMnemonic(item.menu->title, taken);
            AddMnemonics(*item.menu);
        } else if (item.action) {
            item.action->setText(WithMnemonic(item.action->text(), taken));
        }
    }
}

void FillMenu(QMenu* menu, const MenuNode& node, CCommandRouter* router,
              const std::function<void(QMenu*)>& filled) {
    for (const MenuNode::Item& item : node.items) {
        if (item.menu) {
            QMenu* sub = menu->addMenu(item.menu->title);
            if (router)
                router->WatchMenu(sub);
            FillMenu(sub, *item.menu, router, filled);
        } else if (item.separator) {
            menu->addSeparator();
        } else if (item.action) {
            menu->addAction(item.action);
        }
    }
    if (filled)
        filled(menu);
}

} // namespace

CCommandActions::CCommandActions(CCommandRouter& router, QObject* parent) : m_router(router) {
    for (const CommandResource& command : CommandResources())
        MakeAction(command.id, parent);
    g_actions = this;
}

CCommandActions::~CCommandActions() {
    if (g_actions == this)
        g_actions = nullptr;
}

QAction* CCommandActions::MakeAction(UINT id, QObject* parent) {
    auto* action = new QAction(parent);
    action->setText(CommandTooltip(id).isEmpty() ? CommandPrompt(id) : CommandTooltip(id));
    action->setToolTip(CommandTooltip(id));
    action->setStatusTip(CommandPrompt(id));
    QString icon = CommandIconPath(id);
    if (!icon.isEmpty())
        action->setIcon(LazySvgIcon(icon));
    QList<QKeySequence> keys;
    for (const AcceleratorResource& accel : AcceleratorResources())
        if (accel.id == id)
            keys.append(AcceleratorKey(accel.key));
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    // Actions start enabled; each menu's opening and the idle pass give them
    // their real state.
    m_router.ConnectAction(action, id);
    m_actions.emplace(id, action);
    return action;
}

QAction* CCommandActions::Action(UINT id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenuBar* CCommandActions::BuildMenuBar(QWidget* parent, std::function<void(QMenu*)> filled) const {
    // The tree first, from the items' paths ("Tools>Preferences>...").
    MenuNode root;
    std::map<QString, MenuNode*> menus;
    for (const MenuItemResource& item : MenuResources()) {
        QStringList parts = QString::fromUtf8(item.path).split(QLatin1Char('>'));
        QString path;
        MenuNode* menu = &root;
        for (int i = 0; i + 1 < parts.size(); ++i) {
            path += (i ? QStringLiteral(">") : QString()) + parts[i];
            auto it = menus.find(path);
            if (it == menus.end()) {
                auto sub = std::make_shared<MenuNode>();
                sub->title = parts[i];
                menu->items.push_back({nullptr, sub});
                it = menus.emplace(path, sub.get()).first;
            }
            menu = it->second;
        }
        if (menu == &root)
            continue;
        if (item.id == 0) {
            menu->items.push_back({nullptr, nullptr, true});
            continue;
        }
        QAction* action = Action(item.id);
        if (!action)
            continue;
        // The menu's wording wins over the tooltip's.
        action->setText(ItemText(parts.last()));
        menu->items.push_back({action, nullptr});
    }
    // The actions' texts are final now, before any menu is made: toolbars
    // and tooltips show them too.
    AddMnemonics(root);

    // Only the titles are made now.  A menu's items, most of the work, are
    // made when it first opens, before its commands are brought up to date.
    auto* bar = new QMenuBar(parent);
    QPointer<CCommandRouter> router(&m_router);
    for (const MenuNode::Item& top : root.items) {
        QMenu* menu = bar->addMenu(top.menu->title);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, node = top.menu, router, filled] {
            if (node->filled)
                return;
            node->filled = true;
            FillMenu(menu, *node, router, filled);
        });
        m_router.WatchMenu(menu);
    }
    return bar;
}

QToolBar* CCommandActions::BuildToolBar(UINT resourceId, QWidget* parent) const {
    const ToolBarResource* resource = FindToolBarResource(resourceId);
    if (!resource)
        return nullptr;
    auto* bar = new QToolBar(QString::fromUtf8(resource->title), parent);
    FillToolBar(bar, resourceId);
    return bar;
}

bool CCommandActions::FillToolBar(QToolBar* bar, UINT resourceId) const {
    const ToolBarResource* resource = FindToolBarResource(resourceId);
    if (!resource)
        return false;
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(resourceId));
    for (UINT id : resource->buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        if (QAction* action = Action(id))
            bar->addAction(action);
    }
    return true;
}

QList<QAction*> CCommandActions::AcceleratorActions() const {
    QList<QAction*> actions;
    for (const auto& [id, action] : m_actions)
        if (!action->shortcuts().isEmpty())
            actions.append(action);
    return actions;
}

QAction* CommandAction(UINT id) {
    return g_actions ? g_actions->Action(id) : nullptr;
}
