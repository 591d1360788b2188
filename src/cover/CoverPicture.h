#pragma once

// Composing the book's cover picture: fitting a picture to the cover size, drawing the
// book name on it, and the built-in default cover.

#include "core/Vars.h"

#include <QFont>
#include <QImage>
#include <QSize>

// FM_W x FM_H, a 0 read as 500 or 800.
QSize coverSize(const TRunPram &run);

// The whole picture stretched onto the whole cover, with smooth scaling: the aspect ratio
// is not kept.
QImage FitToCoverSize(const QImage &source, const TRunPram &run);

// The font the book name is drawn with: a sans-serif with Chinese glyphs, 50 pixels.
QFont bookTitleFont();
// A copy of the picture with BookName drawn in black, wrapped and centred inside the
// rectangle from (0, 50) to the cover size.
QImage DrawBookTitle(const QImage &picture, const MobiParm &parm);

// The built-in 500 x 800 paper picture, unscaled.
QImage defaultCover();
QImage DefaultCoverWithTitle(const MobiParm &parm);
