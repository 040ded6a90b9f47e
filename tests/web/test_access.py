"""The pages as a screen reader reads and works them: everything is found in the accessibility
tree the browser builds (what Accessibility.getFullAXTree returns, which is what screen readers
read), and every step is a node's default action, as a screen reader's "activate" gives it, or a
key typed while the focus is where the tree says. A survey is taken from the about box to its
results and its report printed; the prompt builder's panes, the save's boxes and the critical-error
box read as they show."""

import time
import unittest

import webtest


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


class Node:
    """One node of the accessibility tree: role, name, value, properties and children."""

    def __init__(self, raw, tree):
        self.raw, self.tree = raw, tree
        self.role = raw.get("role", {}).get("value", "")
        self.name = raw.get("name", {}).get("value", "")
        self.value = raw.get("value", {}).get("value", "")
        self.description = raw.get("description", {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value") for p in raw.get("properties", [])}

    def children(self):
        found = []
        for child in self.raw.get("childIds", []):
            node = self.tree.get(child)
            if node is None:
                continue
            # Nodes the tree leaves out stand for their children.
            found.extend(node.children() if node.raw.get("ignored") else [node])
        return found

    def all(self):
        for child in self.children():
            yield child
            yield from child.all()

    def find(self, role, name=None):
        return [n for n in self.all() if n.role == role and (name is None or n.name == name)]

    def text(self):
        """The static texts below the node, in order."""
        return [n.name for n in self.all() if n.role == "StaticText"]

    def checked(self):
        return self.properties.get("checked") == "true"

    def focused(self):
        """The node of the program's focus: the screen's active descendant, as a screen reader
        tells it while the page's focus is on the screen."""
        for p in self.raw.get("properties", []):
            if p["name"] == "activedescendant":
                target = p["value"]["relatedNodes"][0]["backendDOMNodeId"]
                return next((n for n in self.tree.values()
                             if n.raw.get("backendDOMNodeId") == target), None)
        return None

    def __repr__(self):
        return "%s %r" % (self.role, self.name)


class Reader:
    """A page read through its accessibility tree."""

    def __init__(self, page):
        self.page = page
        page.connection.send("Accessibility.enable")

    def screen(self):
        """The application node over the canvas (the program's screen), or None."""
        raw = self.page.connection.send("Accessibility.getFullAXTree")["nodes"]
        tree = {}
        for n in raw:
            tree[n["nodeId"]] = Node(n, tree)
        apps = [n for n in tree.values() if n.role == "application" and not n.raw.get("ignored")]
        return apps[0] if apps else None

    def wait(self, test, what, timeout=30):
        """Waits until test(screen) gives something true, and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            found = screen is not None and test(screen)
            if found:
                return found
            if time.monotonic() > deadline:
                raise AssertionError("after %d s still no %s; the screen reads %s"
                                     % (timeout, what, screen and list(screen.all())))
            time.sleep(0.05)

    def one(self, role, name, within=None):
        """Waits for the node of that role and name (inside a node of within's (role, name))."""
        def found(screen):
            scope = screen.find(*within) if within else [screen]
            nodes = [n for s in scope for n in s.find(role, name)]
            return nodes[0] if nodes else None
        return self.wait(found, "%s %r" % (role, name))

    def activate(self, role, name, within=None):
        """A screen reader's default action on the node, once the program waits for input."""
        node = self.one(role, name, within)
        webtest.settle(self.page)
        target = node.raw["backendDOMNodeId"]
        remote = self.page.connection.send("DOM.resolveNode", backendNodeId=target)["object"]
        self.page.connection.send("Runtime.callFunctionOn", objectId=remote["objectId"],
                                  functionDeclaration="function () { this.click(); }")
        return node

    def value_of(self, name):
        return self.one("textbox", name).value


class AccessTest(unittest.TestCase):
    def open(self, program):
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, program))
        page.wait_ready()
        return page, Reader(page)

    def test_a_survey_is_taken_to_its_results_and_printed_through_the_tree_alone(self):
        page, reader = self.open("quorvane")
        reader.activate("button", "Continue", ("dialog", "About Quorvane"))
        short = reader.one("radio", "Short", ("dialog", "Survey Options"))
        self.assertTrue(short.checked())
        reader.activate("button", "OK", ("dialog", "Survey Options"))
        answers = ["Agree Strongly", "Agree Mildly", "Unsure, or No Opinion", "Disagree Mildly",
                   "Disagree Strongly"]
        for number in range(1, 21):
            group = reader.wait(
                lambda s: next((g for g in s.find("radiogroup")
                                if g.name.startswith("Question %d of 20: " % number)), None),
                "question %d" % number)
            # The question's text is on the screen and in its group's name, with five answers.
            statement = group.name.split(": ", 1)[1]
            self.assertIn(statement, reader.screen().text())
            radios = group.find("radio")
            self.assertEqual([r.name for r in radios], answers)
            self.assertEqual([r.checked() for r in radios], [False] * 5)
            reader.activate("radio", answers[(number * 7) % 5], ("radiogroup", group.name))
            if number == 1:
                # Back to the first question: the answer given is the checked one.
                reader.wait(lambda s: any(g.name.startswith("Question 2 of 20")
                                          for g in s.find("radiogroup")), "question 2")
                reader.activate("button", "Previous")
                first = reader.wait(
                    lambda s: next((g for g in s.find("radiogroup")
                                    if g.name.startswith("Question 1 of 20")), None), "question 1")
                self.assertEqual([r.checked() for r in first.find("radio")],
                                 [i == 2 for i in range(5)])
                # The answer given has the focus, as the screen shows it.
                self.assertEqual(reader.screen().focused().name, answers[2])
                reader.activate("button", "Next")
        reader.activate("button", "View the results", ("dialog", "End of Survey"))
        # Twelve screens, each ended by its OK: the scales and charts are told in words.
        told = []
        for screen in range(12):
            dialog = reader.wait(lambda s: next((d for d in s.find("dialog")
                                                 if d.name not in ("End of Survey",) + tuple(told[-1:])),
                                                None), "results screen %d" % (screen + 1))
            told.append(dialog.name)
            pictures = dialog.find("image") + dialog.find("img")
            if dialog.name == "Economic Issues":
                self.assertRegex(pictures[0].name, r"^Scale: Your position: -?\d+, (Left|Center|Right)\.")
            if dialog.name == "The Nolan Chart: Your Position":
                self.assertRegex(pictures[0].name, r"Your position: (Liberal|Conservative|Populist|"
                                 r"Libertarian|Centrist), economic -?\d+, personal -?\d+\.")
            reader.activate("button", "OK", ("dialog", dialog.name))
        self.assertEqual(told[0], "Survey Results: Introduction & Economic Issues")
        self.assertEqual(told[-1], "Survey Results: Conclusion")
        reader.activate("button", "Print the results", ("dialog", "End of Survey"))
        page.wait_for("doshostPage.printout().includes('where your foreign policy position falls')",
                      what="the report printed")
        reader.one("button", "View the results", ("dialog", "End of Survey"))

    def test_the_prompt_builders_panes_read_what_was_typed_and_what_dos_will_show(self):
        page, reader = self.open("kivoran")
        reader.activate("button", "Continue", ("dialog", "Program Information"))
        reader.wait(lambda s: s.focused() and s.focused().name == "Prompt", "the Prompt's focus")
        self.assertTrue(reader.screen().properties.get("focused"))
        webtest.settle(page)
        page.type("Hi ")
        reader.wait(lambda s: s.find("textbox", "Prompt")[0].value == "Hi ", "typed text")
        reader.activate("button", "Date")
        reader.wait(lambda s: s.find("textbox", "Prompt")[0].value == "Hi [Date]", "the code")
        self.assertEqual(reader.value_of("Preview"), "Hi Tue 03-15-1994")
        # A colour square is picked by a click where it is drawn.
        reader.activate("radio", "Foreground red", ("radiogroup", "Foreground"))
        reader.wait(lambda s: [b.description for b in s.find("button", "Foreground")] == ["Red"],
                    "the foreground red")
        self.assertTrue(reader.one("radio", "Foreground red").checked())

        # The save's boxes are dialogs with their texts.
        reader.activate("button", "Save")
        warning = reader.one("dialog", "Warning")
        self.assertIn("Saving your changes requires modifications to your AUTOEXEC.BAT file.  Do "
                      "you wish to modify AUTOEXEC.BAT and save your changes?", warning.text())
        reader.activate("button", "Yes", ("dialog", "Warning"))
        notice = reader.wait(lambda s: next((d for d in s.find("dialog", "Warning")
                                             if d.find("button", "Okay")), None), "the ANSI notice")
        self.assertTrue(any(t.startswith("You must install ANSI.SYS") for t in notice.text()))
        reader.activate("button", "Okay", ("dialog", "Warning"))
        reader.wait(lambda s: not s.find("dialog"), "the boxes gone")
        self.assertEqual(page.drive_file("AUTOEXEC.BAT"),
                         b"REM   ********* Kivoran *********\r\nPROMPT $E[40;31mHi $D\r\n")

    def test_the_critical_error_box_is_an_alert(self):
        page, reader = self.open("kivoran")
        # A printer that cannot be written: its file's name is taken by a folder.
        page.evaluate("void Module.FS.mkdir('/doshost/PRN.TXT')")
        reader.activate("button", "Continue", ("dialog", "Program Information"))
        reader.activate("button", "Help")
        reader.activate("button", "Print", ("dialog", "Kivoran Help"))
        alert = reader.one("alert", "Error!")
        message = alert.text()[0]
        self.assertTrue(message.startswith("Printer"), message)
        # An error box is also said as it appears.
        said = page.evaluate("document.getElementById('screen-said-alert').textContent")
        self.assertIn("Error! " + message, said)
        reader.activate("button", "Cancel", ("alert", "Error!"))
        reader.wait(lambda s: not s.find("alert"), "the error box gone")
        reader.one("document", "Kivoran Help")


if __name__ == "__main__":
    unittest.main()
