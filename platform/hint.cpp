#include "platform/hint.h"

#include <QTextDocument>

namespace platform {

void SetHint(QWidget* control, const QString& hint) {
    // The hint is kept as the accessible description, which screen readers read.
    control->setAccessibleDescription(hint);
    // The tip shows a plain text unwrapped; a text that looks like markup would
    // be read as markup, so it goes escaped, as markup that keeps every blank and
    // breaks nowhere but at the hint's own line breaks.
    control->setToolTip(Qt::mightBeRichText(hint)
                            ? QStringLiteral("<p style=\"white-space:pre\">") +
                                  hint.toHtmlEscaped() + QStringLiteral("</p>")
                            : hint);
}

QString Hint(const QWidget* control) {
    return control->accessibleDescription();
}

}  // namespace platform
