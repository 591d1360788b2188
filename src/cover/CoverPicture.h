#pragma once

// Composing the book's cover picture: fitting a picture to the cover size, drawing the
// book name and author on it, and the built-in default cover.

#include "core/Vars.h"

#include <QFont>
#include <QImage>
#include <QSize>

// FM_W x FM_H, a 0 read as 500 or 800.
QSize coverSize(const TRunPram &run);

// The picture scaled to fill the whole cover with smooth scaling, keeping its aspect ratio:
// what sticks out is cut off evenly on both sides.
QImage FitToCoverSize(const QImage &source, const TRunPram &run);

// The font the book name is drawn with: a sans-serif with Chinese glyphs, 50 pixels.
QFont bookTitleFont();
// A copy of the picture with BookName drawn in black, wrapped and centred inside the
// rectangle from (0, 50) to the picture's size, and the author (ZZName), smaller, under it.
QImage DrawBookTitle(const QImage &picture, const MobiParm &parm);

// The built-in 500 x 800 paper picture, unscaled.
QImage defaultCover();
// The paper picture fitted to the cover size, without a title.
QImage defaultCoverAtSize(const TRunPram &run);
QImage DefaultCoverWithTitle(const MobiParm &parm);
