#pragma once
// The style's standard icons for the tool bars, without the start-up cost.
//
// A standard icon reads and decodes every size the style ships for it (up
// to 128 pixels) the moment it is made, and a tool bar of a dozen of them
// costs a start about a twentieth of its whole window, when the window shows
// only the small image of each. The icon made here draws the style's small
// image (QStyle::standardPixmap) wherever the standard icon would draw that
// same image, and makes the standard icon itself, once, for anything else
// (a larger size, a screen of higher density). What is drawn is the standard
// icon's in every mode and size.

#include <QIcon>
#include <QStyle>

// `style` is the style whose icon the standard one would be; it may go away
// before the icon does (the application's style is used then).
QIcon StandardToolIcon(const QStyle* style, QStyle::StandardPixmap which);

// The image of a file command that every program's tool bar shows (new,
// open, save, print, about; ids of resources/menus.h); an empty icon for
// any other command.
QIcon FileCommandToolIcon(const QStyle* style, int id);
