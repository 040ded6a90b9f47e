#pragma once
// The explanatory pages of the results: each a title and a table of lines ending with a null
// entry. A line that begins with character 3 is shown centred without that character; every page
// ends with such a line (or two) telling the user how to go on, which the printed report leaves
// out. The pages describe the scales as the results screens draw them: economic control to the
// left and economic freedom to the right; personal freedom to the left and personal control to
// the right; isolationism to the left and interventionism to the right.

struct ResultPage {
    const char* title;
    const char* const* lines;
};

extern const ResultPage introductionPage; // why one line is not enough; economic issues
extern const ResultPage personalPage;
extern const ResultPage togetherPage; // the Nolan Chart, its quadrants and centre
extern const ResultPage liberalPage;
extern const ResultPage conservativePage;
extern const ResultPage populistPage;
extern const ResultPage libertarianPage;
extern const ResultPage centristPage;
extern const ResultPage foreignPolicyPage;
extern const ResultPage conclusionPage;

// The quadrant pages in the order of the Quadrant enumeration (scoring.h): Liberal,
// Conservative, Populist, Libertarian, Centrist.
extern const ResultPage* const quadrantPages[5];
