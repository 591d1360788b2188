#pragma once

// Books for the tests of the MOBI and KF8 writers.

#include "core/Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A striped PNG picture.
QByteArray coverPng(int width = 600, int height = 800);

// A book of volumes of chapters; body lines mix Chinese, two- and four-byte characters
// and the characters HTML escapes, so record borders cut every kind of character.
struct BookShape {
    QStringList volumeTitles;
    int chaptersPerVolume = 3;
    int linesPerChapter = 40;
};

// Appends the volumes of shape to the workspace's lines and book.
void makeBook(Workspace &workspace, const BookShape &shape);
// A book whose title and author hold the characters HTML escapes.
Workspace bookOf(const BookShape &shape);

QByteArray readFile(const QString &path);
