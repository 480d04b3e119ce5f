// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QColor>
#include <QList>
#include <QRgb>

// Every colour the pet's pictures may use. The bitmaps are 8-bit palettised with exactly this
// table, so a drawing that strays from it is caught when it is written.
namespace pal {

inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor sky{128, 255, 255};       // the background of every picture
inline const QColor skyDoctor{124, 255, 255}; // the doctor's room is a shade greyer
inline const QColor skyShade{88, 214, 226};   // floor shadows on the background

inline const QColor yellow{255, 220, 40};
inline const QColor yellowShade{226, 160, 16};
inline const QColor yellowLight{255, 247, 170};
inline const QColor orange{246, 128, 28};
inline const QColor orangeDark{184, 78, 14};

inline const QColor blue{36, 104, 236};
inline const QColor blueDark{20, 44, 150};
inline const QColor blueLight{150, 200, 255};

inline const QColor pink{255, 150, 176};
inline const QColor red{222, 36, 44};
inline const QColor redDark{124, 16, 28};
inline const QColor tongue{255, 96, 120};

inline const QColor brownDark{96, 48, 18};
inline const QColor brown{156, 86, 34};
inline const QColor brownLight{214, 140, 64};
inline const QColor cream{255, 236, 196};

inline const QColor greenDark{24, 110, 36};
inline const QColor green{52, 172, 52};
inline const QColor greenLight{150, 222, 72};

inline const QColor grayDark{68, 70, 84};
inline const QColor gray{134, 138, 150};
inline const QColor grayLight{204, 208, 218};

inline const QColor purple{150, 70, 200};
inline const QColor screenDark{18, 30, 40};
inline const QColor screenGreen{90, 255, 120};

inline QList<QRgb> table() {
    QList<QRgb> colours;
    for (const QColor& c :
         {black,       white,       sky,       skyDoctor,  skyShade,   yellow,
          yellowShade, yellowLight, orange,    orangeDark, blue,       blueDark,
          blueLight,   pink,        red,       redDark,    tongue,     brownDark,
          brown,       brownLight,  cream,     greenDark,  green,      greenLight,
          grayDark,    gray,        grayLight, purple,     screenDark, screenGreen})
        colours.append(c.rgb());
    return colours;
}

} // namespace pal
