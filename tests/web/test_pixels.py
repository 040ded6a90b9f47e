"""Each shot a script takes in the program's page equals, pixel for pixel, the shot the native
headless program takes for the same script, settings and start time; both end with the same
exit code, print the same text and write the same on standard output."""

import unittest

import webtest
from webtest import POINTER_ASIDE


def swatch(i):
    """A click in the middle of colour swatch i of the prompt builder (0-7 text, 8-15 back)."""
    x = (545 if i % 2 == 0 else 590) + 20
    y = (241 if i < 8 else 357) + 20 * ((i % 8) // 2) + 8
    return "click %d %d" % (x, y)


TWENTY_ANSWERS = ["key %d" % (1 + (i * 7) % 5) for i in range(1, 21)]

CASES = [
    ("SurveyAboutBox", "quorvane", [POINTER_ASIDE, "shot about.png"]),
    ("SurveyQuestion", "quorvane",
     [POINTER_ASIDE, "key Esc", "key Enter", "key 1", "key 2", "shot question.png", "key Alt+X",
      "key Alt+Y"]),
    # The End of Survey dialog's default button views the results; the eighth screen is the
    # chart of the user's place.
    ("SurveyResultsChart", "quorvane",
     [POINTER_ASIDE, "key Esc", "key Enter"] + TWENTY_ANSWERS +
     ["shot end.png"] + ["key Enter"] * 2 + ["shot scale.png"] + ["key Enter"] * 6 +
     ["shot chart.png"]),
    ("PromptBuilderColours", "kivoran",
     ["key Esc", "type Today: ", "key Alt+D", "key Alt+P", swatch(1), swatch(14), "type >",
      POINTER_ASIDE, "shot colours.png", "key Alt+X", "key y"]),
    ("PromptBuilderLongLineWarning", "kivoran",
     ["key Esc", "type " + "x" * 115, "key Alt+F", "key Alt+S", "key Enter", "shot asked.png"]),
    ("PromptBuilderHelp", "kivoran", ["shot about.png", "key Esc", "key F1", "shot help.png"]),
    # The address's settings reach the program as the native settings do: the environment's
    # prompt fills the panes, the mouse is missing, the switches are the program's own.
    ("PromptBuilderEnvironmentPrompt", "kivoran",
     ["key Esc", POINTER_ASIDE, "shot prompt.png", "key Alt+X", "key y"],
     {"prompt": "$E[1;33;44mTime $T$_$P$G"}),
    ("SurveyWithoutMouse", "quorvane", ["key Esc", "key Enter", "shot question.png"],
     {"mouse": "absent"}),
    ("PromptBuilderSwitchHelp", "kivoran", [], {"args": "/?"}),
    # What is printed reaches the page's printout whole: the help text, then the warranty.
    ("PromptBuilderPrints", "kivoran",
     ["key Esc", "key F1", "key Alt+P", "key Esc", "key Alt+A", "key Alt+W", "key Alt+P",
      "key Esc", "key Esc", "key Esc", "key y"]),
]


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


class PixelIdentityTest(unittest.TestCase):
    def run_page(self, program, steps, settings):
        page = webtest.BrowserModule.browser.new_page()
        try:
            page.navigate(webtest.page_address(webtest.BrowserModule.server, program, steps,
                                               **settings))
            exit_code = page.wait_exit(30)
            output = page.evaluate("document.getElementById('output').textContent")
            return exit_code, page.shots(), page.evaluate("doshostPage.printout()"), output

        finally:
            page.close()

    def run_case(self, case):
        name, program, steps, settings = (case + ({},))[:4]
        folder = webtest.output_folder("pixels-" + name)
        return (folder, webtest.run_native(program, steps, folder, settings=settings),
                self.run_page(program, steps, settings))

    def test_every_shot_of_the_page_equals_the_native_one(self):
        results = webtest.in_parallel(self.run_case, CASES)
        for case, result in zip(CASES, results):
            name, steps = case[0], case[2]
            with self.subTest(name):
                if isinstance(result, Exception):
                    raise result
                folder, native, (page_exit, page_shots, printout, output) = result
                wanted = [s[5:] for s in steps if s.startswith("shot ")]
                self.assertEqual(sorted(native.shots), sorted(wanted), native.errors)
                self.assertEqual(sorted(page_shots), sorted(wanted), "the page's shots")
                for shot in wanted:
                    webtest.compare_shots(self, shot, native.shots[shot], page_shots.get(shot),
                                          folder)
                self.assertEqual(page_exit, native.exit_code, "exit codes, page against native")
                self.assertEqual(printout, webtest.printout_text(native.printed), "printouts")
                self.assertEqual(output.rstrip(), native.output.replace("\r\n", "\n").rstrip(),
                                 "standard output")


if __name__ == "__main__":
    unittest.main()
