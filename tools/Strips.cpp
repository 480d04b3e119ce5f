// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "Strips.h"

#include "Canvas.h"
#include "Pet.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Eyes = Pet::Eyes;
using Mouth = Pet::Mouth;

// ---- Helpers for props drawn in their own coordinates --------------------------------------

// A prop is drawn around its own origin (usually where a hand holds it), then turned by angle
// degrees (clockwise on screen) and moved to at.
struct Place {
    // Place bundles at, angle and scale. Props call it on local paths and points to get screen
    // ones.
    QPointF at;
    double angle = 0;
    double scale = 1;

    QPainterPath operator()(const QPainterPath& local) const { return transform().map(local); }
    QPointF operator()(QPointF local) const { return transform().map(local); }
    QPoint pixel(QPointF local) const { return (*this)(local).toPoint(); }
    // A local point is scaled, then turned, then moved. With angle 90 and scale 1, local (0, -10)
    // maps to at + (10, 0), so a prop drawn pointing up ends up pointing right.
    QTransform transform() const {
        QTransform t;
        t.translate(at.x(), at.y());
        t.rotate(angle);
        t.scale(scale, scale);
        return t;
    }
};

// circle and oval are both ellipsePath by radii, so circle(p, 3) and oval(p, 3, 3) give the same
// path.
QPainterPath circle(QPointF centre, double r) {
    return ellipsePath(centre, r, r);
}

QPainterPath oval(QPointF centre, double rx, double ry) {
    return ellipsePath(centre, rx, ry);
}

QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

QPainterPath roundRect(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(x, y, w, h, r, r);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// Strokes the segment with round caps into a rod outline, and simplified merges it into one shape
// for filling and outlining. capsule({0, -6}, {0, 9}, 3.5) spans y -7.75 to 10.75.
QPainterPath capsule(QPointF from, QPointF to, double width) {
    QPainterPath spine(from);
    spine.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(spine).simplified();
}

// A flat 3.5 px-high ellipse with an empty outline colour, set under a figure's feet.
void floorShadow(Canvas& c, double x, double y, double rx) {
    c.ellipse({x, y}, rx, 3.5, pal::skyShade, QColor());
}

// A four-pointed twinkle.
void sparkle(Canvas& c, int x, int y, const QColor& colour = pal::white) {
    // Each arm reaches 2 px out from the centre, so the twinkle is 5 x 5.
    c.line({x - 2, y}, {x + 2, y}, colour);
    c.line({x, y - 2}, {x, y + 2}, colour);
}

// Small arcs beside something that moves quickly.
void motionMarks(Canvas& c, QPoint at, int dir) {
    // dir 1 points the strokes right and -1 mirrors them left. The three strokes start 0, 4 and 8
    // px below at.
    c.line(at, at + QPoint(3 * dir, -2), pal::black);
    c.line(at + QPoint(1 * dir, 4), at + QPoint(5 * dir, 4), pal::black);
    c.line(at + QPoint(0, 8), at + QPoint(3 * dir, 10), pal::black);
}

// ---- Pictures at rest ----------------------------------------------------------------------

void idle(Canvas& c, bool blink) {
    // The default pet is at (50, 54) with radius 22, so his body ends at y 76 and his feet rest
    // over the shadow at 80.
    floorShadow(c, 50, 80, 24);
    Pet pet;
    if (blink)
        pet.eyes = Eyes::Closed;
    drawPet(c, pet);
}

// ---- EAT1: a chicken leg -------------------------------------------------------------------

// Held by the bone at the origin, meat upwards. Each bite takes a round piece out; with
// bitesTaken 3 only the bone is left.
void drumstick(Canvas& c, const Place& at, int bitesTaken) {
    // From 3 bites on only the bone is drawn, lengthened up to -16 with knobs at both ends.
    // Otherwise the meat covers its top.
    const bool bare = bitesTaken >= 3;
    QPainterPath bone = capsule({0, bare ? -16.0 : -4.0}, {0, 8}, 4.5);
    bone = bone.united(circle({-2.3, 9.5}, 2.6)).united(circle({2.3, 9.5}, 2.6));
    if (bare)
        bone = bone.united(circle({-2.3, -17}, 2.6)).united(circle({2.3, -17}, 2.6));
    // The bone is drawn first so the meat laid over it hides its upper end.
    c.shape(at(bone), pal::white, pal::black, pal::grayLight, 1);

    if (bare) {
        c.shape(at(oval({0, -6}, 3.5, 3.0)), pal::brownLight, pal::black);
        return;
    }
    QPainterPath meat = oval({0, -12}, 8.0, 10.0);
    // There are only two bite places, so the loop stops at 2 whatever bitesTaken is, and 0 takes
    // none.
    const std::array<QPointF, 2> bites{QPointF(7, -18), QPointF(-6, -21)};
    for (int i = 0; i < bitesTaken && i < 2; ++i)
        meat = meat.subtracted(circle(bites[static_cast<std::size_t>(i)], 5.0));
    c.shape(at(meat), pal::brownLight, pal::black, pal::brown, 3);
    // The shine is clipped to the bitten meat so it never shows inside a bite.
    c.shape(at(oval({-3, -15}, 2.0, 3.0)).intersected(at(meat)), pal::cream, QColor());
}

// k must be 0 to 5 to index steps. Each row places the right hand, turns the leg and sets the
// face. Frames 1 and 4 tilt it -55 degrees, up and left towards his mouth. The leg is drawn after
// the body and before the busy hands so the fingers hold the bone.
void eatChicken(Canvas& c, int k) {
    floorShadow(c, 46, 80, 24);
    Pet pet;
    pet.at = {44, 54};
    struct Step {
        QPointF hand;
        double angle;
        int bites;
        Eyes eyes;
        Mouth mouth;
        QPointF look;
        bool cheeks;
    };
    static const std::array<Step, 6> steps{{
        {{76, 60}, 15, 0, Eyes::Open, Mouth::Grin, {1, -0.5}, false},
        {{66, 70}, -55, 0, Eyes::Open, Mouth::Wide, {1, 1}, false},
        {{60, 70}, -60, 0, Eyes::Happy, Mouth::Chew, {0, 0}, true},
        {{76, 62}, 10, 1, Eyes::Happy, Mouth::Chew, {0, 0}, true},
        {{66, 70}, -55, 1, Eyes::Open, Mouth::Wide, {1, 1}, false},
        {{77, 60}, 20, 3, Eyes::Happy, Mouth::Grin, {0, 0}, false},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = s.look;
    pet.puffedCheeks = s.cheeks;
    pet.rightHand = s.hand;
    if (k == 5)
        pet.leftHand = QPointF(36, 68); // pats his tummy
    drawPet(c, pet);
    drumstick(c, Place{s.hand, s.angle}, s.bites);
    drawBusyHands(c, pet);
    // Crumbs fall only in frames 2 and 3, while he chews.
    if (k == 2 || k == 3) { // crumbs
        c.pixel(58, 72, pal::brownLight);
        c.pixel(61, 76, pal::brown);
        c.pixel(55, 78, pal::brownLight);
    }
    if (k == 5) {
        sparkle(c, 20, 24);
        sparkle(c, 80, 26);
    }
}

// ---- EAT2: salad ---------------------------------------------------------------------------

void leaf(Canvas& c, QPointF at, double angle, const QColor& colour) {
    // The vein runs along the oval's long side, turned with it.
    const Place p{at, angle};
    c.shape(p(oval({0, 0}, 5.5, 3.0)), colour, pal::black);
    c.line(p.pixel({-3, 0}), p.pixel({3, 0}), pal::greenDark);
}

void tomato(Canvas& c, QPointF at) {
    c.ellipse(at, 2.8, 2.8, pal::red, pal::black);
    // The cast truncates, which for these positive coordinates lands the shine pixel one up and
    // left of the tomato's centre pixel.
    c.pixel(static_cast<int>(at.x()) - 1, static_cast<int>(at.y()) - 1, pal::pink);
}

// The bowl with what is left of the salad: 9 pieces, fewer as he eats.
void saladBowl(Canvas& c, int pieces) {
    // kind chooses the drawing, and for leaves the colour.
    struct Piece {
        QPointF at;
        double angle;
        int kind; // 0 leaf, 1 light leaf, 2 tomato
    };
    static const std::array<Piece, 9> heap{{
        {{34, 77}, -20, 0},
        {{66, 77}, 20, 1},
        {{43, 74}, 10, 1},
        {{57, 74}, -15, 0},
        {{50, 72}, 0, 2},
        {{38, 72}, -35, 1},
        {{62, 71}, 35, 0},
        {{46, 69}, -10, 0},
        {{55, 68}, 15, 2},
    }};
    // pieces must be 0 to 9. Drawing the first pieces entries means the higher ones, listed last,
    // vanish first: the steps go 9, 9, 8, 7, 5, 3, so 3 leaves only the three lowest.
    for (int i = 0; i < pieces; ++i) {
        const Piece& p = heap[static_cast<std::size_t>(i)];
        if (p.kind == 2)
            tomato(c, p.at);
        else
            leaf(c, p.at, p.angle, p.kind ? pal::greenLight : pal::green);
    }
    // The bowl is drawn after the salad so its rim covers the lower half of each piece. It is the
    // lower half of an ellipse centred at (50, 78), 26 by 18.
    QPainterPath bowl;
    bowl.moveTo(24, 78);
    bowl.lineTo(76, 78);
    bowl.arcTo(QRectF(24, 60, 52, 36), 0, -180);
    bowl.closeSubpath();
    c.shape(bowl, pal::white, pal::black, pal::grayLight, 3);
    // A blue band across the bowl's front.
    c.box(26, 82, 48, 3, pal::blue, QColor());
    c.line({25, 79}, {74, 79}, pal::grayLight);
}

// Held by the middle of the handle at the origin, tines upwards.
void fork(Canvas& c, const Place& at, int load) {
    // Tines run from -10 to -15. A leaf load is turned 90 degrees across the fork, and the load
    // sits at local (0, -14) on the tine tips.
    c.shape(at(capsule({0, -6}, {0, 9}, 3.5)), pal::grayLight, pal::grayDark);
    c.shape(at(rect(-3.5, -10, 8, 3)), pal::grayLight, pal::grayDark);
    for (int x : {-3, 0, 3})
        c.line(at.pixel({x + 0.5, -10}), at.pixel({x + 0.5, -15}), pal::grayDark);
    if (load == 1)
        leaf(c, at({0, -14}), at.angle + 90, pal::green);
    else if (load == 2)
        tomato(c, at({0, -14}));
}

// He sits behind the bowl with no feet, his left hand on its rim. In frame 1 the fork is turned
// 160 degrees so the tines dip down into the bowl; frames 2 and 4 lift a leaf and a tomato as the
// heap shrinks.
void eatSalad(Canvas& c, int k) {
    Pet pet;
    pet.at = {50, 47};
    struct Step {
        QPointF hand;
        double angle;
        int load;
        int pieces;
        Eyes eyes;
        Mouth mouth;
        QPointF look;
        bool cheeks;
    };
    static const std::array<Step, 6> steps{{
        {{78, 56}, 10, 0, 9, Eyes::Open, Mouth::Grin, {0, 1}, false},
        {{68, 60}, 160, 0, 9, Eyes::Open, Mouth::Smile, {1, 1}, false},
        {{70, 66}, -40, 1, 8, Eyes::Open, Mouth::Open, {0.5, 1}, false},
        {{78, 58}, 10, 0, 7, Eyes::Happy, Mouth::Chew, {0, 0}, true},
        {{70, 66}, -40, 2, 5, Eyes::Open, Mouth::Open, {0.5, 1}, false},
        {{78, 56}, 10, 0, 3, Eyes::Happy, Mouth::Grin, {0, 0}, false},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = s.look;
    pet.puffedCheeks = s.cheeks;
    pet.rightHand = s.hand;
    // Set as a busy hand so drawBusyHands paints it over the bowl drawn after the body.
    pet.leftHand = QPointF(26, 70); // holds the bowl
    pet.feet = false;
    drawPet(c, pet);
    saladBowl(c, s.pieces);
    fork(c, Place{s.hand, s.angle}, s.load);
    drawBusyHands(c, pet);
    if (k == 5) {
        sparkle(c, 18, 22);
        sparkle(c, 84, 30);
    }
}

// ---- EAT3: ice cream -----------------------------------------------------------------------

// Held by the cone at the origin, scoop upwards; scoop 3 is a full one with a cherry, 0 none.
void iceCream(Canvas& c, const Place& at, int scoop, bool bitten) {
    // The cone is a triangle from the rim at y -9 down to the point at y 10. A bite takes a 4.5 px
    // circle out of the rim's right side.
    QPainterPath cone = polygon({{-6.5, -9}, {6.5, -9}, {0, 10}});
    if (bitten)
        cone = cone.subtracted(circle({4, -10}, 4.5));
    c.shape(at(cone), pal::brownLight, pal::black, pal::brown, 2);
    for (double d : {-2.0, 3.0})
        c.line(at.pixel({d - 3, -7}), at.pixel({d + 3, 2}), pal::brown);
    c.line(at.pixel({-4, -2}), at.pixel({4, -7}), pal::brown);
    if (scoop == 0)
        return;
    // The scoop grows with scoop: 1 gives 6 x 4 and 3 gives 8 x 7. Its centre sits 0.8 ry above
    // the rim, so bigger scoops stand higher, and the shine goes 1.2 ry up and 2 px left.
    const double ry = 2.5 + 1.5 * scoop, rx = 5.0 + scoop;
    const QPointF top = at({-2, -8 - ry * 1.2});
    c.shape(at(oval({0, -8 - ry * 0.8}, rx, ry)), pal::pink, pal::black, pal::tongue, 2);
    // top is mapped through the Place, so the shine follows the scoop when the cone is tilted.
    c.pixel(static_cast<int>(top.x()), static_cast<int>(top.y()), pal::white);
    if (scoop == 3) {
        c.shape(at(circle({1, -19}, 2.5)), pal::red, pal::black);
        c.line(at.pixel({1, -21}), at.pixel({3, -24}), pal::greenDark);
    }
    // Scoops 1 and 2 drip down the cone; the full one with the cherry does not.
    if (scoop <= 2) // a drip running down the cone
        c.shape(at(capsule({3, -9}, {3, -5}, 2.5)), pal::pink, QColor());
}

// Place scale 1.3 draws the cone larger than its local sizes. Frames 1 and 3 tilt it -40 degrees
// down to his mouth for licking.
void eatIceCream(Canvas& c, int k) {
    floorShadow(c, 46, 80, 24);
    Pet pet;
    pet.at = {44, 54};
    struct Step {
        QPointF hand;
        double angle;
        int scoop;
        bool bitten;
        Eyes eyes;
        Mouth mouth;
        QPointF look;
    };
    static const std::array<Step, 6> steps{{
        {{77, 64}, 10, 3, false, Eyes::Open, Mouth::Grin, {1, -1}},
        {{64, 82}, -40, 3, false, Eyes::Happy, Mouth::Lick, {0, 0}},
        {{77, 66}, 10, 2, false, Eyes::Happy, Mouth::Chew, {0, 0}},
        {{63, 83}, -40, 2, false, Eyes::Happy, Mouth::Lick, {0, 0}},
        {{65, 77}, -30, 1, true, Eyes::Open, Mouth::Chew, {1, 1}},
        {{77, 66}, 10, 0, true, Eyes::Happy, Mouth::Grin, {0, 0}},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = s.look;
    // The cheeks puff on the chewing frames, 2 and 4.
    pet.puffedCheeks = k == 2 || k == 4;
    pet.rightHand = s.hand;
    drawPet(c, pet);
    iceCream(c, Place{s.hand, s.angle, 1.3}, s.scoop, s.bitten);
    drawBusyHands(c, pet);
    if (k == 5) { // a smear of ice cream on his cheek
        c.ellipse({30, 62}, 2.0, 1.5, pal::pink, QColor());
        sparkle(c, 18, 24);
        sparkle(c, 78, 22);
    }
}

// ---- DRINK: a cup --------------------------------------------------------------------------

// A mug of cocoa seen a little from above, its centre at the origin, handle to the right.
void mug(Canvas& c, const Place& at, bool full) {
    // The handle is a ring: a 5 px disc minus a 2.2 px one. It is drawn before the body so the
    // body covers its inner side.
    const QPainterPath handle = oval({8, 1}, 5.0, 5.0).subtracted(oval({8, 1}, 2.2, 2.2));
    c.shape(at(handle), pal::white, pal::black, pal::grayLight, 1);
    QPainterPath body = roundRect(-7.5, -6, 15, 15, 3);
    // Adding the plain rectangle squares off the rounded top corners, leaving only the bottom
    // rounded.
    body = body.united(rect(-7.5, -6, 15, 5));
    c.shape(at(body), pal::white, pal::black, pal::grayLight, 3);
    c.shape(at(rect(-7, 1, 14, 3)), pal::red, QColor());
    // The rim ellipse shows the mug from above; inside it is brown while full and grey when empty.
    c.shape(at(oval({0, -6}, 7.5, 2.8)), pal::white, pal::black);
    if (full)
        c.shape(at(oval({0, -5.8}, 5.5, 1.6)), pal::brown, QColor());
    else
        c.shape(at(oval({0, -5.8}, 5.5, 1.6)), pal::grayLight, QColor());
}

// Two wisps 6 px apart, each zig-zagging 8 px up. s leans them opposite ways, and phase swaps
// which way each one leans.
void steam(Canvas& c, QPoint from, int phase) {
    for (int i = 0; i < 2; ++i) {
        const int x = from.x() - 3 + 6 * i, y = from.y();
        const int s = (phase + i) % 2 ? 1 : -1;
        c.line({x, y}, {x + s, y - 2}, pal::white);
        c.line({x + s, y - 3}, {x, y - 5}, pal::white);
        c.line({x, y - 6}, {x + s, y - 8}, pal::white);
    }
}

// The hand is placed by the cup, not the cup by the hand. Local (8, 1) is the handle's centre and
// (-8, 3) the mug's left side, mapped through the same Place (scale 1.1) so the grip follows each
// tilt. Frames 0 to 3 show it full.
void drinkCup(Canvas& c, int k) {
    floorShadow(c, 50, 80, 24);
    Pet pet;
    pet.at = {44, 54};
    struct Step {
        QPointF cup;
        double angle;
        bool byHandle; // held by the handle (drinking) or round the side
        Eyes eyes;
        Mouth mouth;
        QPointF look;
    };
    static const std::array<Step, 6> steps{{
        {{78, 66}, 0, false, Eyes::Open, Mouth::Grin, {1, 0.5}},
        {{60, 62}, -30, true, Eyes::Open, Mouth::Open, {1, 1}},
        {{57, 58}, -55, true, Eyes::Closed, Mouth::Smile, {0, 0}},
        {{55, 55}, -75, true, Eyes::Closed, Mouth::Smile, {0, 0}},
        {{78, 68}, 0, false, Eyes::Happy, Mouth::Oh, {0, 0}},
        {{78, 66}, 0, false, Eyes::Happy, Mouth::Grin, {0, 0}},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = s.look;
    const Place cup{s.cup, s.angle, 1.1};
    pet.rightHand = s.byHandle ? cup({8, 1}) : cup({-8, 3});
    if (k == 5)
        pet.leftHand = QPointF(33, 72); // pats his tummy
    drawPet(c, pet);
    mug(c, cup, k < 4);
    drawBusyHands(c, pet);
    if (k == 0)
        steam(c, s.cup.toPoint() - QPoint(0, 12), k);
    if (k == 2 || k == 3) // gulp, gulp
        motionMarks(c, {k == 2 ? 72 : 74, 38}, 1);
    if (k == 4) { // a cocoa moustache
        c.line({41, 62}, {43, 62}, pal::brown);
        c.line({46, 62}, {48, 62}, pal::brown);
    }
    if (k == 5) {
        sparkle(c, 18, 24);
        sparkle(c, 84, 40);
    }
}

// ---- DOKTOR: an injection ------------------------------------------------------------------

void redCrossSign(Canvas& c) {
    // A white square in the top left with a cross of two 3 px bars through it.
    c.box(6, 6, 15, 15, pal::white);
    c.box(12, 9, 3, 9, pal::red, QColor());
    c.box(9, 12, 9, 3, pal::red, QColor());
}

// Pointing left with the needle's tip at tip; dose is how much medicine is left (0..24).
// The doctor's gloved hand pushes the plunger from the right.
void syringe(Canvas& c, QPoint tip, int dose) {
    // The syringe runs right from tip: an 11 px needle, a barrel from x + 11, and the grip at x +
    // 36. dose fills the barrel from x + 12 and sets where the rubber is: 24 puts it at x + 36 by
    // the grip, and 4 at x + 16, pushed in. The rod, plate and glove are all placed from it.
    const int x = tip.x(), y = tip.y();
    c.line({x, y}, {x + 11, y}, pal::grayDark);
    c.line({x + 3, y - 1}, {x + 11, y - 1}, pal::grayLight);
    c.box(x + 36, y - 10, 3, 21, pal::grayLight);                  // finger grip
    const int inner = x + 12 + dose;                               // the plunger's rubber end
    c.box(inner + 1, y - 1, 26, 3, pal::grayLight, pal::grayDark); // rod
    // The barrel goes over the rod, so only the rod's part beyond the barrel shows.
    c.box(x + 11, y - 6, 26, 13, pal::white);                      // barrel
    if (dose > 0)
        c.box(x + 12, y - 5, dose, 11, pal::blueLight, QColor());
    c.box(inner, y - 5, 2, 11, pal::grayDark, QColor());
    for (int m = x + 14; m < x + 36; m += 4)
        c.line({m, y - 5}, {m, y - 3}, pal::gray);
    // Thumb plate, glove and sleeve.
    const int hand = inner + 27;
    // The plate is 27 px right of the rubber, at the rod's end, with the sleeve and glove further
    // right; all of them move as the dose goes down.
    c.box(hand - 1, y - 6, 3, 13, pal::gray);
    c.box(hand + 6, y - 9, 40, 19, pal::white);
    c.box(hand + 6, y - 9, 5, 19, pal::blue);
    c.ellipse({hand + 3.0, y + 0.5}, 5.0, 7.0, pal::white, pal::black, pal::grayLight, 2);
}

void bandAid(Canvas& c, QPointF at) {
    // The plaster is turned -40 degrees, with a brown pad in its middle.
    const Place p{at, -40};
    c.shape(p(roundRect(-6, -2.5, 12, 5, 2)), pal::cream, pal::black);
    c.shape(p(rect(-2, -1.5, 4, 3)), pal::brownLight, QColor());
}

void lollipop(Canvas& c, QPointF hand) {
    // The stick runs 12 px up from the hand, and the candy is centred 16 px up.
    const int x = static_cast<int>(hand.x()), y = static_cast<int>(hand.y());
    c.line({x, y}, {x, y - 12}, pal::white);
    c.line({x + 1, y}, {x + 1, y - 12}, pal::grayLight);
    c.ellipse({x + 0.5, y - 16.0}, 5.5, 5.5, pal::red);
    c.line({x - 1, y - 18}, {x + 2, y - 15}, pal::white);
    c.line({x - 2, y - 15}, {x, y - 13}, pal::white);
    c.line({x + 1, y - 19}, {x + 3, y - 17}, pal::white);
}

// The tip goes 80, 68, then 57, just past his right side (centre 38, radius 22). Frames 2 and 3
// hold it there while the dose drops from 24 to 4. Frame 5 has tip 0, so no syringe, and is the
// only one with a busy hand.
void injection(Canvas& c, int k) {
    redCrossSign(c);
    floorShadow(c, 40, 82, 24);
    Pet pet;
    pet.at = {38, 56};
    struct Step {
        int tip; // x of the needle's tip, 0 for no syringe
        int dose;
        Eyes eyes;
        Mouth mouth;
        bool sweat, tear, plaster;
    };
    static const std::array<Step, 6> steps{{
        {80, 24, Eyes::Wide, Mouth::Flat, true, false, false},
        {68, 24, Eyes::Wide, Mouth::Wince, true, false, false},
        {57, 24, Eyes::Squeeze, Mouth::Wide, false, false, false},
        {57, 4, Eyes::Squeeze, Mouth::Wince, false, true, false},
        {80, 4, Eyes::Closed, Mouth::Oh, false, true, true},
        {0, 0, Eyes::Happy, Mouth::Grin, false, false, true},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = {1, 0};
    pet.sweat = s.sweat;
    pet.tear = s.tear;
    if (k == 5)
        pet.leftHand = QPointF(14, 50); // a lollipop for being brave
    drawPet(c, pet);
    if (s.plaster)
        bandAid(c, {57, 50});
    // Drawn after the pet so the needle and glove come over his side.
    if (s.tip)
        syringe(c, {s.tip, 50}, s.dose);
    if (k == 1 || k == 0) { // he trembles
        c.line({13, 44}, {11, 47}, pal::black);
        c.line({12, 52}, {9, 53}, pal::black);
    }
    if (k == 2) { // ouch
        c.line({60, 38}, {63, 32}, pal::black);
        c.line({64, 42}, {70, 39}, pal::black);
        c.line({58, 36}, {57, 30}, pal::black);
    }
    if (k == 5) {
        // The lollipop comes before the busy hand so the fingers cover the stick's foot.
        lollipop(c, *pet.leftHand);
        drawBusyHands(c, pet);
        sparkle(c, 70, 30);
        sparkle(c, 84, 52);
    }
}

// ---- At the desk: READ, WRITE, PC ----------------------------------------------------------

// The desk seen a little from above: its top runs from y 60 at the back to 74 at the front.
void desk(Canvas& c) {
    // The legs come first so the top's front edge covers their upper ends. Callers draw the desk
    // after the pet, so it hides his lower half.
    c.box(6, 78, 7, 22, pal::brown);
    c.box(87, 78, 7, 22, pal::brown);
    c.shape(polygon({{7, 60}, {93, 60}, {99, 74}, {1, 74}}), pal::brownLight, pal::black);
    c.box(1, 73, 98, 6, pal::brown);
    for (int x = 20; x < 90; x += 23)
        c.line({x, 63}, {x + 8, 63}, pal::cream); // the grain catching the light
}

// Feet are off because the desk hides his lower body.
Pet atDesk(double x) {
    Pet pet;
    pet.at = {x, 46};
    pet.feet = false;
    return pet;
}

// Rows of grey text on a page; seed varies the pattern so a new page looks new.
void textLines(Canvas& c, int x0, int x1, int yTop, int rows, int seed) {
    // Rows are 3 px apart. The row where (r + seed) % 3 == 0 is indented 2, and each end is pulled
    // in by 0 to 3. Word lengths of 2 to 6 with 2 px gaps come only from x, r and seed, so one
    // seed always gives the same page. For r 0 and seed 0: x 28, word 2 + 196 % 5 = 3, a stroke 28
    // to 31, next x 33.
    for (int r = 0; r < rows; ++r) {
        const int y = yTop + r * 3;
        int x = x0 + ((r + seed) % 3 == 0 ? 2 : 0);
        const int end = x1 - ((r * 5 + seed * 3) % 4);
        while (x < end) {
            const int word = 2 + (x * 7 + r * 3 + seed * 5) % 5;
            c.line({x, y}, {std::min(x + word, end), y}, pal::gray);
            x += word + 2;
        }
    }
}

// An open book on the desk. turning shows a page half way over.
void openBook(Canvas& c, int seed, bool turning) {
    // The red cover goes behind both pages, which meet at the spine at x 50.
    c.shape(polygon({{21, 60}, {50, 62}, {79, 60}, {82, 73}, {50, 75}, {18, 73}}), pal::red,
            pal::black, pal::redDark, 2);
    c.shape(polygon({{23, 58}, {50, 61}, {50, 73}, {21, 71}}), pal::white, pal::black, pal::cream,
            1);
    c.shape(polygon({{50, 61}, {77, 58}, {79, 71}, {50, 73}}), pal::white, pal::black, pal::cream,
            1);
    textLines(c, 26, 47, 62, 4, seed);
    // While turning, the right page's text is left out and a half-turned page rises from the spine
    // over it.
    if (!turning)
        textLines(c, 53, 74, 62, 4, seed + 1);
    else
        c.shape(polygon({{50, 61}, {58, 45}, {67, 47}, {50, 73}}), pal::white, pal::black,
                pal::cream, 1);
}

// A lit bulb with a grey base and five black rays around it.
void bulb(Canvas& c, int x, int y) {
    c.ellipse({x + 0.5, y + 0.0}, 5.5, 6.0, pal::yellowLight);
    c.box(x - 2, y + 5, 6, 4, pal::gray);
    c.line({x - 1, y + 7}, {x + 2, y + 7}, pal::grayDark);
    c.pixel(x - 2, y - 2, pal::white);
    c.line({x - 9, y - 4}, {x - 7, y - 3}, pal::black);
    c.line({x + 8, y - 3}, {x + 10, y - 4}, pal::black);
    c.line({x, y - 10}, {x, y - 8}, pal::black);
    c.line({x - 7, y - 9}, {x - 5, y - 7}, pal::black);
    c.line({x + 6, y - 7}, {x + 8, y - 9}, pal::black);
}

// Frames 0 to 2 show one page of text (seed 0) and 3 to 5 the next (seed 2). Frame 2 has the
// turning page, and his gaze goes between the left and right pages.
void reading(Canvas& c, int k) {
    Pet pet = atDesk(50);
    static const std::array<QPointF, 6> looks{
        {{-1, 1}, {1, 1}, {0.5, -0.2}, {-1, 1}, {1, 1}, {0, 0}}};
    pet.look = looks[static_cast<std::size_t>(k)];
    pet.mouth = k == 2 ? Mouth::Oh : k == 5 ? Mouth::Grin : Mouth::Smile;
    pet.eyes = k == 5 ? Eyes::Happy : Eyes::Open;
    pet.leftHand = QPointF(19, 67);
    pet.rightHand = QPointF(81, 67);
    drawPet(c, pet);
    desk(c);
    // The book is drawn after the desk so it lies on top.
    openBook(c, k < 3 ? 0 : 2, k == 2);
    drawBusyHands(c, pet);
    if (k == 2)
        motionMarks(c, {70, 46}, 1);
    if (k == 5)
        bulb(c, 80, 18);
}

// The sheet he writes on and what he has written so far, in pixels along the lines; returns
// where the pencil is. Without a canvas it only works out the pencil's place.
QPoint writtenText(Canvas* c, int written) {
    // Called twice per frame. With no canvas it only finds the pencil's place, so the hand and
    // look can be set before anything is drawn; with a canvas, after the desk, it draws the sheet
    // and writing.
    if (c)
        c->shape(polygon({{31, 61}, {67, 60}, {71, 72}, {28, 73}}), pal::white, pal::black,
                 pal::grayLight, 1);
    QPoint pen(33, 63);
    // Three rows 3 px apart, each reaching one pixel further each side to follow the sheet's
    // slant: 33, 35 and 37 positions, 105 in all. written counts positions including gaps, so 8
    // ends the pen at (40, 63) and 48 at (46, 66).
    for (int row = 0; row < 3 && written > 0; ++row) {
        const int y = 63 + row * 3;
        const int x0 = 33 - row, x1 = 65 + row;
        for (int x = x0; x <= x1 && written > 0; ++x, --written) {
            pen = QPoint(x, y);
            // x % 4 makes the line wave: phase 1 lifts a pixel and phase 3 lowers one.
            const int phase = x % 4;
            // Positions where (3x + row) % 9 == 0 stay blank as word gaps. Without a canvas every
            // step only moves the pen.
            if (!c || (x * 3 + row) % 9 == 0)
                continue; // a gap between words
            c->pixel(x, y + (phase == 1 ? -1 : phase == 3 ? 1 : 0), pal::blueDark);
        }
    }
    return pen;
}

// A red pencil leaning to the right, its point at tip.
void pencil(Canvas& c, QPoint tip) {
    // Turned 45 degrees clockwise, the body drawn upwards in local space leans up and to the
    // right. The point is at the origin, the cone ends at -8, the body runs to -25 and the eraser
    // to -30.
    const Place p{tip, 45};
    c.shape(p(capsule({0, -8}, {0, -25}, 5.5)), pal::red, pal::black, pal::redDark, 1);
    c.shape(p(polygon({{-2.8, -8}, {2.8, -8}, {0, -1}})), pal::cream, pal::black);
    c.shape(p(rect(-2.5, -30, 5, 4)), pal::pink, pal::black);
    c.pixel(tip.x(), tip.y(), pal::black);
}

// written must hold 6 amounts for k 0 to 5, and 105 fills all three rows. Frame 5 lifts the pencil
// to (78, 40), away from the sheet.
void writing(Canvas& c, int k) {
    static const std::array<int, 6> written{8, 28, 48, 68, 88, 105};
    const int amount = written[static_cast<std::size_t>(k)];
    const QPoint tip = k == 5 ? QPoint(78, 40) : writtenText(nullptr, amount); // 5: done
    Pet pet = atDesk(50);
    // He sits 4 px higher than atDesk puts him.
    pet.at.ry() -= 4;
    pet.eyes = k == 5 ? Eyes::Happy : Eyes::Open;
    pet.mouth = k == 5 ? Mouth::Grin : Mouth::Tongue;
    // His eyes follow the pencil: tip x 40 gives (40 - 50) / 12 = -0.83, and the clamp keeps far
    // tips at -1 or 1.
    pet.look = {std::clamp((tip.x() - 50) / 12.0, -1.0, 1.0), 1};
    pet.leftHand = QPointF(27, 68);
    // (7, -7) lies along the pencil's 45-degree lean, about 10 px up its body, so the hand holds
    // it.
    pet.rightHand = QPointF(tip) + QPointF(7, -7);
    drawPet(c, pet);
    desk(c);
    writtenText(&c, amount);
    pencil(c, tip);
    drawBusyHands(c, pet);
    if (k == 5) {
        sparkle(c, 88, 28);
        sparkle(c, 14, 30);
    }
}

// Frames 0 to 3 show 2 + k lines, so at most 5 of the 6 lengths are used, with the cursor below
// the last. Frames 4 and 5 show the tick, and frame 5 adds sparkles on the screen.
void monitor(Canvas& c, int k) {
    c.box(70, 56, 12, 9, pal::gray);
    c.box(64, 62, 24, 4, pal::gray);
    c.shape(roundRect(54, 18, 44, 40, 4), pal::grayLight, pal::black, pal::gray, 3);
    c.shape(roundRect(58, 22, 34, 29, 3), pal::screenDark, pal::black);
    c.pixel(93, 54, pal::green);
    if (k < 4) {
        static const std::array<int, 6> lengths{18, 24, 12, 20, 26, 14};
        const int lines = 2 + k;
        for (int i = 0; i < lines; ++i) {
            const int indent = (i == 1 || i == 2 || i == 4) ? 4 : 0;
            const int y = 25 + i * 4, x = 61 + indent;
            c.line({x, y}, {x + lengths[static_cast<std::size_t>(i)], y}, pal::screenGreen);
        }
        // The cursor sits at the start of the line after the last one drawn.
        c.box(61, 25 + lines * 4 - 1, 3, 3, pal::screenGreen, QColor()); // cursor
    } else {
        // It works: a big tick.
        const QColor tick = pal::screenGreen;
        // The tick is 3 px thick: each stroke is drawn three times, one pixel lower each time.
        for (int d = 0; d < 3; ++d) {
            c.line({64, 35 + d}, {70, 41 + d}, tick);
            c.line({70, 41 + d}, {85, 26 + d}, tick);
        }
        if (k == 5) {
            sparkle(c, 62, 27, pal::screenGreen);
            sparkle(c, 87, 46, pal::screenGreen);
        }
    }
}

void keyboard(Canvas& c) {
    // Two rows of key dots, with the lower row shifted one pixel left.
    c.shape(polygon({{11, 64}, {49, 64}, {52, 71}, {8, 71}}), pal::grayLight, pal::black, pal::gray,
            1);
    for (int y : {66, 68})
        for (int x = 12; x < 49; x += 3)
            c.pixel(x + (y == 68 ? -1 : 0), y, pal::gray);
}

// He sits at the left, at x 28. Frame 4 sets no busy hand, so both rest; frame 5 throws them up.
// Mouth: 5 wide, 4 oh, odd frames tongue, even ones smile.
void computer(Canvas& c, int k) {
    Pet pet = atDesk(28);
    pet.look = k >= 4 ? QPointF(1, -0.5) : QPointF(1, 0.3);
    pet.eyes = k == 5 ? Eyes::Happy : k == 4 ? Eyes::Wide : Eyes::Open;
    pet.mouth = k == 5 ? Mouth::Wide : k == 4 ? Mouth::Oh : k % 2 ? Mouth::Tongue : Mouth::Smile;
    if (k < 4) { // typing, one hand then the other
        // Odd frames have the left hand up at 63 and the right pressing at 66; even frames swap
        // them.
        pet.leftHand = QPointF(19, k % 2 ? 63 : 66);
        pet.rightHand = QPointF(40, k % 2 ? 66 : 63);
    } else if (k == 5) { // hooray
        pet.leftHand = QPointF(5, 18);
        pet.rightHand = QPointF(50, 16);
    }
    drawPet(c, pet);
    desk(c);
    monitor(c, k);
    keyboard(c);
    drawBusyHands(c, pet);
    if (k < 4) {
        // The small strokes go either side of whichever hand is pressing at y 66.
        const int x = k % 2 ? 40 : 19;
        c.line({x - 5, 59}, {x - 6, 57}, pal::black);
        c.line({x + 5, 59}, {x + 6, 57}, pal::black);
    }
}

// ---- TV ------------------------------------------------------------------------------------

void television(Canvas& c, int k) {
    // Stand, antenna, cabinet.
    c.box(60, 72, 4, 12, pal::brownDark);
    c.box(88, 72, 4, 12, pal::brownDark);
    // The antenna is two black lines from the cabinet top, with red knobs at their ends.
    c.line({76, 30}, {66, 14}, pal::black);
    c.line({76, 30}, {88, 12}, pal::black);
    c.ellipse({66, 14}, 2, 2, pal::red);
    c.ellipse({88, 12}, 2, 2, pal::red);
    c.shape(roundRect(54, 28, 44, 46, 4), pal::brown, pal::black, pal::brownDark, 3);
    c.shape(roundRect(58, 33, 28, 26, 5), pal::blueLight, pal::black);
    c.ellipse({91.5, 39}, 2.5, 2.5, pal::grayLight);
    c.ellipse({91.5, 47}, 2.5, 2.5, pal::grayLight);
    for (int y = 62; y < 70; y += 2)
        c.line({59, y}, {85, y}, pal::brownDark);
    // On screen: a hill and a bouncing ball.
    QPainterPath hill;
    hill.addEllipse(QPointF(72, 64), 20, 9);
    // The hill is clipped to the rounded screen so it stays off the cabinet.
    c.shape(hill.intersected(roundRect(58, 33, 28, 26, 5)), pal::green, QColor());
    static const std::array<QPointF, 6> ball{
        {{63, 50}, {68, 41}, {73, 38}, {78, 46}, {81, 51}, {76, 42}}};
    const QPointF b = ball[static_cast<std::size_t>(k)];
    c.ellipse(b, 3.0, 3.0, pal::red);
    c.pixel(static_cast<int>(b.x()) - 1, static_cast<int>(b.y()) - 1, pal::white);
    // A one-pixel ring, the screen shape minus a smaller one, redraws the screen's black edge over
    // the hill and ball.
    c.shape(roundRect(58, 33, 28, 26, 5).subtracted(roundRect(59, 34, 26, 24, 4)), pal::black,
            QColor());
    c.line({60, 36}, {61, 35}, pal::white); // glare
}

// Here the television is drawn before the pet. Frames 3 and 4 bounce him with laughter: 2 px down
// and squashed 1.5, then 3 px up and stretched by 1.
void watchingTv(Canvas& c, int k) {
    floorShadow(c, 28, 82, 24);
    floorShadow(c, 76, 85, 22);
    Pet pet;
    pet.at = {28, 56};
    pet.look = {1, -0.3};
    struct Step {
        Eyes eyes;
        Mouth mouth;
        double lift;
        bool laugh;
    };
    static const std::array<Step, 6> steps{{
        {Eyes::Open, Mouth::Smile, 0, false},
        {Eyes::Open, Mouth::Grin, 0, false},
        {Eyes::Wide, Mouth::Oh, 0, false},
        {Eyes::Happy, Mouth::Wide, 2, true},
        {Eyes::Happy, Mouth::Wide, -3, true},
        {Eyes::Open, Mouth::Grin, 0, false},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    // lift moves his centre down when positive and up when negative, and squash follows its sign.
    pet.at.ry() += s.lift;
    pet.squash = s.lift > 0 ? 1.5 : s.lift < 0 ? -1 : 0;
    if (k == 1 || k == 2)
        pet.rightHand = QPointF(50, 58); // the remote
    television(c, k);
    drawPet(c, pet);
    // The remote is a rounded rectangle turned -60 degrees around the hand, drawn over the body
    // and under the fingers, with a red button pixel.
    if (pet.rightHand) {
        const QPointF r = *pet.rightHand;
        c.shape(Place{r, -60}(roundRect(-3, -10, 6, 14, 1.5)), pal::grayDark, pal::black);
        c.pixel(static_cast<int>(r.x()) + 5, static_cast<int>(r.y()) - 5, pal::red);
    }
    drawBusyHands(c, pet);
    if (s.laugh) {
        c.line({4, 30}, {8, 33}, pal::black);
        c.line({2, 38}, {7, 38}, pal::black);
        c.line({44, 26}, {41, 30}, pal::black);
    }
}

// ---- RUN: a skateboard ---------------------------------------------------------------------

void road(Canvas& c, int k) {
    // The road is the bottom 12 px with a black kerb line.
    c.box(0, 88, 100, 12, pal::grayLight, QColor());
    c.line({0, 88}, {99, 88}, pal::black);
    // Dashes every 16 px start at 4 - (7k % 16), so they slide left 7 px a frame: 4, -3, -10, -1,
    // -8, 1. Starting left of 0 gives a partial dash at the edge.
    for (int x = -12 - (k * 7) % 16 + 16; x < 100; x += 16)
        c.box(x, 93, 8, 2, pal::white, QColor());
}

// Deck centre at the origin.
void skateboard(Canvas& c, const Place& at) {
    // Wheels are 11 px either side and 5 px below the deck centre, drawn before the deck.
    for (double wx : {-11.0, 11.0}) {
        c.shape(at(circle({wx, 5}, 3.5)), pal::grayDark, pal::black);
        c.pixel(at.pixel({wx, 5}).x(), at.pixel({wx, 5}).y(), pal::grayLight);
    }
    c.shape(at(rect(-13, 1, 4, 2)), pal::gray, QColor());
    c.shape(at(rect(9, 1, 4, 2)), pal::gray, QColor());
    // The deck is flat from -16 to 16, with ends kicked up 3 px at plus and minus 20, stroked 4 px
    // wide with round caps and joins.
    QPainterPath spine({-20, -3});
    spine.lineTo(-16, 0);
    spine.lineTo(16, 0);
    spine.lineTo(20, -3);
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    c.shape(at(stroker.createStroke(spine).simplified()), pal::purple, pal::black);
}

void speedLines(Canvas& c, int x, int y) {
    c.line({x - 14, y}, {x - 4, y}, pal::white);
    c.line({x - 20, y + 8}, {x - 6, y + 8}, pal::white);
    c.line({x - 12, y + 16}, {x - 3, y + 16}, pal::white);
}

// He rolls right from x 31 to 71, jumps in frames 2 and 3 with the board tilted -18 degrees in
// frame 2, and lands squashed by 3 in frame 4.
void skating(Canvas& c, int k) {
    road(c, k);
    struct Step {
        double x;
        double lift;  // how far the board is off the road
        double angle; // of the board
        double squash;
        Eyes eyes;
        Mouth mouth;
        bool armsUp;
    };
    static const std::array<Step, 6> steps{{
        {31, 0, 0, 0, Eyes::Open, Mouth::Grin, false},
        {38, 0, 0, 2.5, Eyes::Open, Mouth::Smile, false},
        {48, 8, -18, -1.5, Eyes::Wide, Mouth::Open, true},
        {56, 16, 0, -1, Eyes::Happy, Mouth::Wide, true},
        {64, 0, 0, 3, Eyes::Happy, Mouth::Grin, false},
        {71, 0, 0, 0, Eyes::Open, Mouth::Grin, false},
    }};
    const Step& s = steps[static_cast<std::size_t>(k)];
    // The deck centre is at y 82 on the road, raised by lift.
    const QPointF deck(s.x, 82 - s.lift);
    // On the road the shadow is a wide ellipse; in the air it becomes a flat 28 px bar.
    if (s.lift == 0)
        c.ellipse({s.x, 89.5}, 20, 2, pal::gray, QColor());
    else
        c.box(static_cast<int>(s.x) - 14, 89, 28, 2, pal::gray, QColor());
    if (k != 2 && k != 3)
        speedLines(c, static_cast<int>(s.x) - 24, 50);
    Pet pet;
    pet.squash = s.squash;
    // His body's bottom sits 6 px above the deck centre. For frame 0 (ry 22) that puts him at y 82
    // - 4 - 22 - 2 = 54; frame 2 raises him 3 px more.
    pet.at = {s.x, deck.y() - 4 - pet.ry() - 2 + (k == 2 ? -3 : 0)};
    pet.eyes = s.eyes;
    pet.mouth = s.mouth;
    pet.look = {1, k == 2 ? -1.0 : 0.0};
    pet.windblown = true;
    // The hands are held out far enough that reachesOut gives them arms; in frames 2 and 3 they
    // are thrown up high.
    if (s.armsUp) {
        pet.leftHand = pet.at + QPointF(-30, -16);
        pet.rightHand = pet.at + QPointF(28, -18);
    } else {
        pet.leftHand = pet.at + QPointF(-25, 3);
        pet.rightHand = pet.at + QPointF(26, -4);
    }
    drawPet(c, pet);
    skateboard(c, Place{deck, s.angle});
    drawBusyHands(c, pet);
    if (k == 4) { // dust on landing
        c.ellipse({s.x - 22, 85}, 3, 2.5, pal::white, pal::grayLight);
        c.ellipse({s.x + 22, 85}, 3, 2.5, pal::white, pal::grayLight);
    }
    if (k == 3)
        motionMarks(c, {static_cast<int>(s.x) - 4, 92 - 16}, 1);
}

// ---- N1: eyes in the dark ------------------------------------------------------------------

void darkEye(Canvas& c, double cx, double cy, int state, double look) {
    // state 0 shows the whole eye; 1 keeps only its overlap with a flat slit. The pupil is clipped
    // to what shows, and the highlight appears only when open.
    const QPainterPath eye = oval({cx, cy}, 7.0, 7.5);
    const QPainterPath slit = oval({cx, cy + 1.5}, 8.5, 3.2);
    const QPainterPath visible = state == 0 ? eye : eye.intersected(slit);
    c.shape(visible, pal::white, QColor());
    const QPainterPath pupil = oval({cx + look * 2.5, cy + 1}, 3.5, 4.5);
    c.shape(pupil.intersected(visible), pal::blue, QColor(), pal::blueDark, 2);
    if (state == 0)
        c.box(static_cast<int>(cx + look * 2.5) - 2, static_cast<int>(cy) - 3, 2, 2, pal::white,
              QColor());
}

void darkness(Canvas& c, int k) {
    // On the black background only the eyes appear: open, narrowed, then gone. That cycle runs
    // twice, looking right in frames 0 to 2 and left in 3 to 5.
    const int state = k % 3; // open, narrowed, gone
    if (state == 2)
        return;
    const double look = k < 3 ? 1 : -1;
    darkEye(c, 40.5, 48, state, look);
    darkEye(c, 59.5, 48, state, look);
}

} // namespace

// Each entry gives a name, a description, a frame count, a background and a draw function. render
// calls the function with k from 0 to frames - 1, which the 6-row step tables rely on.
QList<Picture> pictures() {
    return {
        {"WAIT1", "at rest", 1, pal::sky, [](Canvas& c, int) { idle(c, false); }},
        {"WAIT2", "blinking", 1, pal::sky, [](Canvas& c, int) { idle(c, true); }},
        {"EAT1", "a chicken leg", 6, pal::sky, eatChicken},
        {"EAT2", "salad", 6, pal::sky, eatSalad},
        {"EAT3", "ice cream", 6, pal::sky, eatIceCream},
        {"DRINK", "a cup", 6, pal::sky, drinkCup},
        {"DOKTOR", "an injection", 6, pal::skyDoctor, injection},
        {"READ", "reading at a desk", 6, pal::sky, reading},
        {"WRITE", "writing at a desk", 6, pal::sky, writing},
        {"PC", "at the computer", 6, pal::sky, computer},
        {"TV", "watching television", 6, pal::sky, watchingTv},
        {"RUN", "on a skateboard", 6, pal::sky, skating},
        {"N1", "eyes in the dark", 6, pal::black, darkness},
    };
}

QImage render(const Picture& picture) {
    // The frames sit side by side in one strip, frame k starting at x kFrameSize * k.
    Canvas canvas(kFrameSize * picture.frames, kFrameSize, picture.background);
    for (int k = 0; k < picture.frames; ++k) {
        // setFrame comes before each draw and border after it, so both belong to that frame's
        // square.
        canvas.setFrame(QRect(kFrameSize * k, 0, kFrameSize, kFrameSize));
        picture.draw(canvas, k);
        canvas.border();
    }
    return canvas.image();
}
