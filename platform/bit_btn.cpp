/*
 * Draws the stock OK check mark with an icon engine that strokes a path scaled to whatever size is
 * asked, so the glyph stays sharp at any size. BitBtn gives an OK-kind button that icon, the
 * default-button flag, the Ok modal result and a stock caption when none is given.
 */
#include "platform/bit_btn.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform {

namespace {

class OkGlyphEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Maps the 18-unit glyph square onto rect: at 36 by 36 pixels each unit is two pixels, so
        // the point (15.5, 4) lands at (31, 8).
        painter->scale(rect.width() / double(kGlyphSize), rect.height() / double(kGlyphSize));
        QPainterPath check;
        check.moveTo(2.5, 9.5);
        check.lineTo(7.0, 14.0);
        check.lineTo(15.5, 4.0);
        // One stroke of the check in a colour and a width, in glyph units.
        const auto stroke = [&](const QPainterPath& path, const QColor& colour, double width) {
            painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->drawPath(path);
        };
        if (mode == QIcon::Disabled) {
            // Embossed grey outline, as a classic disabled glyph looks.
            stroke(check.translated(1, 1), Qt::white, 3.2);
            stroke(check, QColor(128, 128, 128), 3.2);
            stroke(check, QColor(212, 208, 200), 1.2);
        } else {
            // A wide dark stroke and then a narrower bright one on top give a dark green border
            // round a lighter check.
            stroke(check, QColor(0, 96, 0), 3.6);
            stroke(check, QColor(0, 176, 0), 2.0);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // Filled transparent first, so only the strokes cover whatever the pixmap is later drawn
        // on.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new OkGlyphEngine; }
};

}  // namespace

QIcon OkGlyph() {
    return QIcon(new OkGlyphEngine);
}

BitBtn::BitBtn(Kind kind, const QString& caption, QWidget* parent)
    : Button(caption, parent), kind_(kind) {
    setIconSize(QSize(kGlyphSize, kGlyphSize));
    if (kind == Kind::Ok) {
        setIcon(OkGlyph());
        setDefault(true);
        SetModalResult(ModalResult::Ok);
        if (caption.isEmpty()) {
            setText(QStringLiteral("OK"));
        }
    }
}

}  // namespace platform
