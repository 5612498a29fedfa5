#pragma once

// Where things stand in the picture "regioni climatiche.jpg", which the settings view shows
// with "zoom" (cover and crop) beside a form column of fixed width. From a 4:3 window of
// 800x600 to a 16:9 one of 3840x2160 the picture's area runs from about 0.6 to 1.8 times as
// wide as high; of a square picture, the crop keeps at least the middle 60% of its width
// and 55% of its height. Everything the picture says stands there; around it is background.

#include <QRect>

namespace regioni {

constexpr int LATO = 1200;                          // the picture is LATO x LATO
constexpr double PROPORZIONE_MIN = 0.6, PROPORZIONE_MAX = 1.8;   // area width / height
inline const QRect SALVO(250, 280, 700, 640);       // what survives every crop, less a margin
inline const QRect INTESTAZIONE(250, 280, 700, 110);   // the red heading band
inline const QRect SCALA(500, 812, 430, 60);        // the degree-day scale with its numbers
constexpr int LINEA_SCALA = 822;                    // the scale's line (y)
constexpr int SCALA_DA = 520, SCALA_A = 920;        // the scale's 0 and 3,600 GG (x)
constexpr unsigned ROSSO = 0xE00023;
constexpr unsigned GRIGIO_SCALA = 0x555555;

} // namespace regioni
