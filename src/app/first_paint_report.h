#pragma once
// The moment start-up is over for the pupil: the first picture they wait for is on the
// screen (the stand-type picture, or the stand of a work named at start). What is not needed
// for that picture can wait for it.

#include <functional>

class PelfinApp;

// Runs `then` once that first picture has been painted and handed to the window system.
void AfterFirstPaint(PelfinApp& app, std::function<void()> then);

// For the start-up benchmark: with PELFIN_FIRST_PAINT_REPORT set, writes "painted" on a line
// of its own to standard output at that moment.
void ReportFirstPaintWhenAsked(PelfinApp& app);
