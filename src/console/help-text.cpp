// The help text: four pages of 24 screen rows. Every row below is written
// out padded to exactly 80 characters, so the source shows the page as the
// screen does. Layout: a paragraph opens with five blanks or with a heading
// ending in a colon, one empty row separates paragraphs, and the last page
// ends with the mark ### and three blank rows.
#include "console/help-text.h"

namespace dunax {

constexpr char help_msg[help_pages][help_lines][help_width + 1] = {
    // page 1
    {
        " DUNAX CALCULATES AN APPROXIMATION OF THE FLAT-EARTH GROUND-WAVE FIELD STRENGTH ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "     The personal computer has changed the way engineering work is done. Jobs   ",
        "that once called for a slide rule, a stack of published charts and often a      ",
        "specialist to read them now take seconds at the desk, and they can be repeated  ",
        "and varied one input at a time to see what each input does.                     ",
        "                                                                                ",
        "     Until recently the official way to find an AM ground-wave field strength,  ",
        "or the ground conductivity of a path, was graphical. The measured or predicted  ",
        "data were plotted on a transparent sheet, the sheet was laid over the FCC       ",
        "ground-wave charts on a light box, and experts read the values off where the    ",
        "plot best matched a curve. That work is now done by computer. The FCC's own     ",
        "ground-wave program, GWFCC.FOR, specified in NPR, MM Docket No. 88-510;         ",
        "FCC 88-326, and detailed in FCC/OET R86-1, gives the three significant decimal  ",
        "digits that are needed, and it runs on microcomputers.                          ",
        "                                                                                ",
        "     That accuracy is needed for filings with the FCC. It is not needed for     ",
        "armchair and what-if engineering: comparing sites, frequencies or ground        ",
        "systems, checking a coverage estimate, or asking how far a signal reaches over  ",
        "a given soil. For such work DUNAX computes only an approximate flat-earth       ",
        "ground-wave field strength at a distance, quickly and from a handful of         ",
        "inputs.                                                                         ",
    },
    // page 2
    {
        "AM GROUNDWAVE PROPAGATION AND ITS CALCULATION: In the ideal case the field of   ",
        "a vertically polarised ground wave falls in inverse proportion to distance:     ",
        "double the distance and the field is halved. In practice the field is lower     ",
        "than that, mostly because of the ground. The passing wave induces currents in   ",
        "the earth, and the earth behaves like a leaky capacitor with a conductivity     ",
        "and a dielectric constant of its own, so the losses in the ground add to the    ",
        "loss of free-space spreading.                                                   ",
        "                                                                                ",
        "     Any method of calculating the field is therefore involved. The distance,   ",
        "the ground conductivity and the dielectric constant all count, and beyond the   ",
        "radio horizon the curvature of the earth and atmospheric refraction and         ",
        "diffraction count as well.                                                      ",
        "                                                                                ",
        "     The method of this program rests on a rule of long standing: the           ",
        "curvature of the earth brings no serious error until the flat-earth distance,   ",
        "50/(mHz)^(1/3) miles, is exceeded by a factor of two. At that range it is the   ",
        "curvature of the earth, rather than the loss in the ground, that reduces the    ",
        "field. The range is typically 50 to 100 miles, it depends on the frequency      ",
        "alone, and the signals out there are already low.                               ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
    },
    // page 3
    {
        "     DUNAX uses the Sommerfeld-Norton method, published in 1909, 1930 and       ",
        "1936. It assumes a flat, plane earth, and its result is drawn as Graph 20,      ",
        "Ground Wave Field Intensity versus Numerical Distance over a Plane Earth, in    ",
        "section 73.184 of the FCC rules. DUNAX solves the same kind of equations as     ",
        "GWFCC.FOR, in simpler and less accurate forms, and gets a close approximation   ",
        "of the flat-earth field strength.                                               ",
        "                                                                                ",
        "     Its accuracy is lower than that of the FCC program, and its results are    ",
        "not meant for formal FCC filings. Checked against the old FCC ground-wave       ",
        "curves in English units (miles), the results are within +/-1 percent from       ",
        "1 to 10 miles and run 5 to 10 percent high from 50 to 100 miles, the ends of    ",
        "the flat earth. That is good enough for armchair and what-if propagation        ",
        "engineering.                                                                    ",
        "                                                                                ",
        "     A computer is easier to use than the graphs, but it calls for the same     ",
        "knowledge of the subject and the same data. For further reading see the FCC     ",
        "rules and the reports FCC/OCE RS79-01 and FCC/OET R86-1: they cover prediction  ",
        "methods and propagation theory, give bibliographies, and tell the history of    ",
        "the FCC ground-wave curves and of the attempts to calculate them.               ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
    },
    // page 4
    {
        "USING DUNAX: First choose the calculation: G finds the ground-wave field        ",
        "strength at a distance, E the effective radiated field needed to produce a      ",
        "given field strength at a distance. Then choose the units: K for metric         ",
        "(kilometres), M for English (miles). Last, type a label for the analysis.       ",
        "                                                                                ",
        "ENTER the DATA: Frequency from 0.5 to 2.0 MHz. Effective radiated field of the  ",
        "transmitter power and antenna, 0.1 to 5000 mV/m at one mile or one kilometre;   ",
        "by Figure 8 of section 73.190 of the FCC rules, a quarter-wave antenna          ",
        "radiating 1 kW over a good ground system gives 190 mV/m at one mile and         ",
        "306 mV/m at one kilometre. Ground conductivity from 0.1 to 5000 mmho/m          ",
        "(sea water); Figure R3 of section 73.190 gives values, and moisture is the      ",
        "dominant factor: a rich loamy soil has 10 mmho/m or more, a dry rocky one       ",
        "1 mmho/m or less. Dielectric constant from 1.0 to 100.0; the FCC curves         ",
        "use 15. Distance in the unit chosen, 0.1 to 1000 mi (0.161 to 1609 km).         ",
        "                                                                                ",
        "OPERATION: A value out of range brings an error prompt that states the          ",
        "accepted range, and the value is asked for again. After a line, Enter goes on,  ",
        "R redoes the line and S starts anew. H shows this help and Esc leaves it. The   ",
        "screen holds an analysis of up to 15 lines. At 15 lines the program prompts     ",
        "for Prt sc: press the print-screen key for a hard copy, because the next        ",
        "calculation starts again from the top. ###                                      ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
    },
};

namespace {

// A literal longer than 80 characters does not compile at all; this catches
// the shorter ones, which would be padded silently with NULs.
constexpr bool every_row_is_full() {
  for (const auto& pg : help_msg)
    for (const auto& row : pg) {
      for (int c = 0; c < help_width; ++c)
        if (row[c] < ' ' || row[c] > '~') return false;
      if (row[help_width] != '\0') return false;
    }
  return true;
}

static_assert(every_row_is_full(), "every help row must hold exactly 80 printable characters");

}  // namespace

}  // namespace dunax
