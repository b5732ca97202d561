#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace platform {

// Gives each caption an access key: the first of its characters, taken in
// capitals, that is a digit or an unaccented letter A to Z and not already the
// key of an earlier caption; a caption without such a character gets none.
// Returns the captions with "&" before each key (and any "&" of their own doubled).
// WithAccessKeys({"Nápověda", "O Programu"}) -> {"&Nápověda", "&O Programu"}
QStringList WithAccessKeys(const QStringList& captions);

// A menu bar inside its window (the application keeps every menu bar out of the
// desktop's global menu), whose menus and items get automatic access keys.
// An item's shortcut is shown beside its caption and works in every window of
// the program as long as this bar's window takes input, so in none while a modal
// window is open.
class MainMenu : public QMenuBar {
    Q_OBJECT
  public:
    explicit MainMenu(QWidget* parent = nullptr);

    QMenu* AddMenu(const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {});

    // The caption without its access-key mark.
    static QString Caption(const QAction* action);

  private:
    static void AssignAccessKeys(const QList<QAction*>& actions);
};

}  // namespace platform
