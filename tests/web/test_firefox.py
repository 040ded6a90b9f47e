"""The second browser engine: Firefox ESR, driven over WebDriver BiDi (bidi.py), runs every
pixel-identity script with the native program's pixels, exit code, printout and standard output,
and one real-input run of each program: a survey answered by keys and clicks to its results, and
a prompt built, saved, downloaded and kept across a reload."""

import unittest

import bidi
import cdp
import test_input
import test_pixels
import webtest


def setUpModule():
    webtest.OUTPUT_PREFIX = "firefox-"
    webtest.check_site()
    webtest.BrowserModule.server = cdp.SiteServer(webtest.SITE)
    webtest.BrowserModule.browser = bidi.Browser()


def tearDownModule():
    webtest.BrowserModule.stop()


class FirefoxPixelIdentityTest(test_pixels.PixelIdentityTest):
    pass


class FirefoxRealInputTest(test_input.RealInputTest):
    # The other real-input runs (file inputs, tones, the browser's shortcuts) are Chromium's.
    test_files_brought_into_drive_c_are_the_ones_the_save_reads = None
    test_the_speakers_tones_reach_the_page_as_square_waves = None
    test_the_browsers_shortcuts_are_the_programs_keys = None


if __name__ == "__main__":
    unittest.main()
