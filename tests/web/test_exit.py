"""The exit code a page's body takes when its program ends: 3 for a script used up, as the native
headless host ends, and the program's own code when it exits, by a script or by real keys."""

import unittest

import webtest
from webtest import POINTER_ASIDE

# name, program, steps, whether the steps are real input (else a script), exit code.
CASES = [
    ("SurveyScriptUsedUp", "quorvane", [POINTER_ASIDE, "key Esc"], False, 3),
    ("PromptBuilderScriptUsedUp", "kivoran", ["key Esc", "type x"], False, 3),
    ("SurveyExitByScript", "quorvane", ["key Esc", "key Esc", "key Alt+X"], False, 0),
    # The about box, the Survey Options dialog cancelled, then the Survey menu's Exit.
    ("SurveyExitByKeys", "quorvane", ["key Esc", "key Esc", "key Alt+S", "key x"], True, 0),
    # The about box, then Exit answered Yes.
    ("PromptBuilderExitByKeys", "kivoran", ["key Esc", "key Alt+X", "key y"], True, 0),
    ("PromptBuilderExitByClick", "kivoran", ["key Esc", "click 146 412", "key y"], True, 0),
]


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


class ExitCodeTest(unittest.TestCase):
    def run_page(self, program, steps, native):
        page = webtest.BrowserModule.browser.new_page()
        try:
            server = webtest.BrowserModule.server
            if native.shots:
                # Real input, each step given once the screen before it is the native one;
                # the last step ends the program.
                page.navigate(webtest.page_address(server, program))
                page.wait_ready()
                webtest.follow(self, page, steps[:-1], native)
                # A box that is drawn may not be reading yet: the last key waits for it too.
                webtest.settle(page)
                webtest.perform(page, steps[-1])
            else:
                page.navigate(webtest.page_address(server, program, steps))
            code = page.wait_exit(30)
            # The page says the program has ended and offers to start it again, which does (a
            # scripted page would run its script again, maybe to its end before a look), by
            # keyboard too.
            ended = page.evaluate("[document.getElementById('status').textContent,"
                                  " document.getElementById('restart').hidden]")
            if native.shots:
                # A keyboard user is at Start again: Enter presses it.
                self.assertEqual(page.evaluate("document.activeElement.id"), "restart")
                page.key("Enter")
                page.wait_for("document.body.dataset.exitCode === undefined")
                page.wait_ready()
            return code, ended
        finally:
            page.close()

    def run_case(self, case):
        name, program, steps, real, _ = case
        folder = webtest.output_folder("exit-" + name)
        if real:
            native = webtest.run_native_shooting_each_step(program, steps, folder)
        else:
            native = webtest.run_native(program, steps, folder)
        return native.exit_code, self.run_page(program, steps, native)

    def test_the_body_takes_the_exit_code_the_native_program_gives(self):
        results = webtest.in_parallel(self.run_case, CASES)
        for (name, _, _, _, code), result in zip(CASES, results):
            with self.subTest(name):
                if isinstance(result, Exception):
                    raise result
                native, (page, (status, restart_hidden)) = result
                self.assertEqual(native, code, "the native program")
                self.assertEqual(page, code, "the page")
                self.assertIn("has ended", status)
                self.assertFalse(restart_hidden, "the page offers to start the program again")


if __name__ == "__main__":
    unittest.main()
