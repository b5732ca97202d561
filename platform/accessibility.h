#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace platform {

// Gives the program's windows and controls what a screen reader needs to know
// about them, on top of what Qt reports by itself: a window is a frame, or a
// dialog when marked with ReportAsDialog, modal while it is shown modally and
// not sensitive while another window's modal wait blocks it; a spin field is a
// spin button with a value (the 32-bit range, step 1) beside its text, its arrow
// buttons no objects of their own; a scroll bar and a drop-down list are named
// by the label whose buddy they are, the list's value its selected item; an
// image is an image of its picture's size, named and described by the window
// that shows it. Installed once by the application object; later calls do nothing.
void InstallAccessibility();

// Marks a window as a dialog box to screen readers: a small window that the
// program shows modally, rather than one the user works in.
void ReportAsDialog(QWidget& window);

// Tells screen readers that the control a label names has a new name, since a
// control named by its label (a spin field, a scroll bar, a drop-down list)
// changes its name with the label's text. Does nothing for a label without a buddy.
void AnnounceLabelChange(const QLabel& label);

// The name that a control takes from the label whose buddy it is, without the
// access-key mark; empty when no label of its parent names it.
// LabelledName(edtLidi) -> "Počet lidí:"
QString LabelledName(const QWidget& control);

// The characters of text from startOffset up to endOffset, as the accessible
// text interfaces ask for them: offsets clamped to the text, an end of -1
// meaning its end. TextBetween("120", 1, -1) -> "20"
QString TextBetween(const QString& text, int startOffset, int endOffset);

}  // namespace platform
