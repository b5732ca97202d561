/*
 * A menu bar whose menus and items get access keys, recomputed across all siblings whenever one is
 * added. Each action keeps its unmarked caption in a property, so the keys are reassigned from
 * clean text.
 */
#include "platform/menu.h"

#include <QSet>

namespace platform {

namespace {
const char* const kCaption = "talvoranCaption";
}

QStringList WithAccessKeys(const QStringList& captions) {
    QSet<QChar> used;
    QStringList marked;
    for (const QString& caption : captions) {
        QString text;
        bool keyed = false;
        for (const QChar c : caption) {
            const QChar upper = c.toUpper();
            const bool candidate =
                (upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9');
            // Only a caption's first free character is keyed, and characters taken by earlier
            // captions are skipped: {"Soubor", "Směr"} -> {"&Soubor", "S&měr"}.
            if (!keyed && candidate && !used.contains(upper)) {
                used.insert(upper);
                text += u'&';
                keyed = true;
            }
            text += c;
            // A literal ampersand is doubled so that Qt shows it instead of reading it as a mark.
            if (c == u'&') {
                text += u'&';
            }
        }
        marked << text;
    }
    return marked;
}

MainMenu::MainMenu(QWidget* parent) : QMenuBar(parent) {}

QString MainMenu::Caption(const QAction* action) {
    return action->property(kCaption).toString();
}

void MainMenu::AssignAccessKeys(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << Caption(action);
    }
    const QStringList marked = WithAccessKeys(captions);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        actions[i]->setText(marked[i]);
    }
}

QMenu* MainMenu::AddMenu(const QString& caption) {
    QMenu* menu = addMenu(caption);
    menu->menuAction()->setProperty(kCaption, caption);
    // The new menu is last, so the keys of earlier menus stay as they were.
    AssignAccessKeys(actions());
    return menu;
}

QAction* MainMenu::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setProperty(kCaption, caption);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::ApplicationShortcut);
    AssignAccessKeys(menu->actions());
    return action;
}

}  // namespace platform
