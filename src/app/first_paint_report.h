#pragma once
// A hook for the start-up benchmark: with PELFIN_FIRST_PAINT_REPORT set, the program writes
// "painted" on a line of its own to standard output once the first picture the pupil waits
// for is on the screen (the stand-type picture, or the stand of a work named at start).

class PelfinApp;

void ReportFirstPaintWhenAsked(PelfinApp& app);
