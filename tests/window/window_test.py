"""The real windows of bogwaddle3 and setup, driven with real X input (XTest) under Xvfb.

Each case starts a program with a transcript, moves the mouse, clicks and types through
the X server as a player would, and checks what happened in the transcript and, where a
place on the screen matters, in a picture of the screen.

    window_test.py BOGWADDLE3 DATA_DIR SETUP SETUPC SETUP_EXAMPLE_TOML
(under an X server: DISPLAY must be set; run_window_tests.sh starts Xvfb)
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

from Xlib import X, XK, display
from Xlib.ext import xtest

GAME, DATA, SETUP, SETUPC, EXAMPLE = sys.argv[1:6] if len(sys.argv) >= 6 else [None] * 5
# The game's dialogs: black with green text; window borders and separators in this green.
BORDER_GREEN = (0, 140, 0)


class Screen:
    """The X server: input through XTest, pictures of the screen."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root

    def find_window(self, name, timeout=10):
        """The place and size of the top-level window whose title matches `name` (a
        regular expression)."""
        end = time.time() + timeout
        while time.time() < end:
            found = self._find(self.root, name)
            if found:
                geometry = found.get_geometry()
                origin = self.root.translate_coords(found, 0, 0)
                if geometry.width > 1:
                    return origin.x, origin.y, geometry.width, geometry.height
            time.sleep(0.05)
        raise AssertionError("no window named %r" % name)

    def _find(self, window, name):
        try:
            title = window.get_wm_name()
            if isinstance(title, str) and re.fullmatch(name, title):
                return window
            for child in window.query_tree().children:
                got = self._find(child, name)
                if got:
                    return got
        except Exception:  # a window that went away while we looked
            return None
        return None

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        time.sleep(0.03)

    def click(self, x, y, button=1):
        self.move(x, y)
        xtest.fake_input(self.d, X.ButtonPress, button)
        self.d.sync()
        time.sleep(0.03)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()
        time.sleep(0.05)

    def key(self, name):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyPress, code)
        self.d.sync()
        time.sleep(0.02)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()
        time.sleep(0.05)

    def key_with(self, modifier, name):
        """A key pressed while a modifier (Control_L, Alt_L) is held."""
        held = self.d.keysym_to_keycode(XK.string_to_keysym(modifier))
        xtest.fake_input(self.d, X.KeyPress, held)
        self.d.sync()
        time.sleep(0.02)
        self.key(name)
        xtest.fake_input(self.d, X.KeyRelease, held)
        self.d.sync()
        time.sleep(0.05)

    def type(self, text):
        for ch in text:
            self.key(ch)

    # Characters typed with Shift held, and the names of a few others.
    SHIFTED = {":": "colon", "*": "asterisk"}
    NAMED = {"\\": "backslash", " ": "space", ".": "period", "-": "minus"}

    def type_text(self, text):
        """Types `text` as a user would, with Shift for capitals and shifted signs."""
        for ch in text:
            if ch in self.SHIFTED or ch.isupper():
                self.key_with("Shift_L", self.SHIFTED.get(ch, ch))
            else:
                self.key(self.NAMED.get(ch, ch))

    def picture(self, x, y, w, h):
        """The pixels of a rectangle: rows of 4 bytes a pixel (blue, green, red, unused)."""
        return Picture(self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data, w)


class Picture:
    def __init__(self, data, width):
        self.data = bytes(data)
        self.width = width

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return self.data[i + 2], self.data[i + 1], self.data[i]

    def save(self, path):
        """Writes the picture as a PNG (to look at a failure)."""
        height = len(self.data) // (4 * self.width)
        rows = b"".join(b"\0" + bytes(c for i in range(y * self.width, (y + 1) * self.width)
                                      for c in (self.data[4 * i + 2], self.data[4 * i + 1], self.data[4 * i]))
                        for y in range(height))
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def frame_of(picture, colour, least=40):
    """The box drawn by horizontal lines of `colour` at least `least` pixels long: (left, top,
    right, bottom), or None. Text never makes such long lines."""
    def near(c):
        return b"[\\x%02x-\\x%02x]" % (max(0, c - 12), min(255, c + 12))
    r, g, b = colour
    run = re.compile(b"(?:" + near(b) + near(g) + near(r) + b".){%d,}" % least, re.DOTALL)
    top = bottom = left = right = None
    stride = picture.width * 4
    for m in run.finditer(picture.data):
        if m.start() % 4:
            continue
        y, x0 = divmod(m.start(), stride)
        x0 //= 4
        x1 = x0 + (m.end() - m.start()) // 4 - 1
        top = y if top is None else top
        bottom = y
        left = x0 if left is None else min(left, x0)
        right = x1 if right is None else max(right, x1)
    return None if top is None else (left, top, right, bottom)


class Program:
    """A program run with a transcript in its own folder."""

    def __init__(self, args, cwd, config=None, env=None):
        self.transcript = os.path.join(cwd, "transcript.txt")
        # The game keeps its window in the config folder: the test's own, never the user's.
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", QSETUP_OPENER="true",
                   XDG_CONFIG_HOME=config or os.path.join(cwd, "config"), **(env or {}))
        self.log_path = os.path.join(cwd, "log.txt")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(args + ["--transcript", self.transcript], cwd=cwd, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    def lines(self):
        try:
            with open(self.transcript, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, pattern, timeout=8):
        """The first transcript line that matches `pattern` (a regular expression)."""
        end = time.time() + timeout
        while time.time() < end:
            for line in self.lines():
                if re.search(pattern, line):
                    return line
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise AssertionError("no transcript line matches %r; transcript:\n%s" % (pattern, "\n".join(self.lines())))

    def count(self, pattern):
        return sum(1 for line in self.lines() if re.search(pattern, line))

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_for_exit(self, timeout=8):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end; transcript:\n" + "\n".join(self.lines()))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


SCREEN = None


class GameWindowTest(unittest.TestCase):
    """bogwaddle3 at its main menu, 640 x 480 (zoom 1) at the screen's top-left corner."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="b3_window_")
        self.game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1"], self.dir)
        self.game.wait_for(r"^mode 200$")
        self.x, self.y, self.w, self.h = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(*self.at(320, 240))  # keys go to the window under the mouse (no window manager)
        time.sleep(0.2)  # the first frame of the title screen

    def tearDown(self):
        self.game.stop()
        shutil.rmtree(self.dir, ignore_errors=True)

    def at(self, x, y):
        return self.x + x, self.y + y

    def shot(self):
        return SCREEN.picture(self.x, self.y, self.w, self.h)

    def wait_for_menu(self):
        """The frame of the popup menu on the screen (window coordinates)."""
        end = time.time() + 3
        while time.time() < end:
            frame = frame_of(self.shot(), BORDER_GREEN)
            if frame:
                time.sleep(0.05)  # one more frame: the menu's place is final
                return frame_of(self.shot(), BORDER_GREEN)
            time.sleep(0.03)
        self.fail("no popup menu on the screen")

    def wait_for_window(self):
        """Waits until a modal window shows over the screen and takes input, as a player
        waits to see a window before typing into it."""
        time.sleep(0.3)
        self.wait_for_menu()

    def rclick(self, x, y):
        SCREEN.click(*self.at(x, y), button=3)

    def test_popup_opens_at_the_click_each_time_and_stays_inside_the_window(self):
        # Near the bottom-right corner: the menu is moved inside the window, its corner at the point.
        self.rclick(600, 450)
        left, top, right, bottom = self.wait_for_menu()
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLess(right, self.w)
        self.assertLess(bottom, self.h)
        self.assertLessEqual(abs(right - 600), 2, (left, top, right, bottom))
        self.assertLessEqual(abs(bottom - 450), 2, (left, top, right, bottom))
        SCREEN.key("Escape")
        self.game.wait_for(r"^menu Main at 600,450 -> none$")
        # The next popup, with no window in between, opens at its own click.
        self.rclick(200, 100)
        left, top, right, bottom = self.wait_for_menu()
        self.assertLessEqual(abs(left - 200), 2, (left, top, right, bottom))
        self.assertLessEqual(abs(top - 100), 2, (left, top, right, bottom))
        # A click outside closes it without a choice.
        SCREEN.click(*self.at(20, 400))
        self.game.wait_for(r"^menu Main at 200,100 -> none$")
        # A key opens the menu at (47, 47); one Esc closes it.
        SCREEN.key("x")
        left, top, _, _ = self.wait_for_menu()
        self.assertLessEqual(abs(left - 47), 2)
        self.assertLessEqual(abs(top - 47), 2)
        SCREEN.key("Escape")
        self.game.wait_for(r"^menu Main at 47,47 -> none$")
        # F1 works again at once: the Help dialog, closed by one Enter.
        SCREEN.key("F1")
        self.wait_for_window()
        SCREEN.key("Return")
        self.game.wait_for(r'^dialog 159 "Help" -> ok$')

    def test_access_keys_and_one_enter_at_each_new_window(self):
        # Go Fishin' by its access key, Relaxing by Enter, the open dialog cancelled by Esc:
        # the message box that follows closes with one Enter.
        SCREEN.key("x")
        self.wait_for_menu()
        SCREEN.key("f")
        self.game.wait_for(r"^menu Main at 47,47 -> 32772$")
        self.wait_for_window()
        SCREEN.key("Return")
        self.game.wait_for(r'^dialog 131 "Type of Fishing Session" -> ok$')
        self.wait_for_window()
        SCREEN.key("Escape")
        self.game.wait_for(r'^file open "Select Character 1" -> cancel$')
        self.wait_for_window()
        SCREEN.key("Return")
        self.game.wait_for(r'^msgbox "File not selected" .* -> ok$')
        self.assertEqual(self.game.count(r"^msgbox "), 1)

    def test_a_new_character_saved_by_typing_its_name(self):
        SCREEN.key("x")
        self.wait_for_menu()
        SCREEN.key("c")
        self.game.wait_for(r"-> 32771$")
        self.wait_for_window()
        SCREEN.key("Return")
        self.game.wait_for(r'^dialog \d+ "Create New Character" -> ok$')
        self.wait_for_window()
        SCREEN.type("win1")
        SCREEN.key("Return")
        line = self.game.wait_for(r'^file save "Save Character Filename As" -> ')
        self.assertTrue(line.endswith('/win1.c3"'), line)
        end = time.time() + 3  # the file is written after the dialog's line
        while not os.path.exists(os.path.join(self.dir, "win1.c3")) and time.time() < end:
            time.sleep(0.05)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "win1.c3")), os.listdir(self.dir))
        # Its career statistics: every row can be scrolled into view behind the box.
        SCREEN.key("x")
        self.wait_for_menu()
        SCREEN.key("f")
        self.wait_for_window()
        SCREEN.key("Return")
        self.wait_for_window()
        SCREEN.type("win1")
        SCREEN.key("Return")
        self.game.wait_for(r"^mode 300$")
        self.rclick(300, 200)
        self.wait_for_menu()
        SCREEN.key("s")
        self.game.wait_for(r"^scrollbars shown$")
        self.wait_for_window()
        most = int(self.game.wait_for(r"^scroll v max=[1-9]\d*$").split("=")[1])
        self.assertGreater(most, 0)
        for _ in range(most):
            SCREEN.click(*self.at(300, 100), button=5)  # the mouse wheel, down
        self.game.wait_for(r"^scroll v pos=%d$" % most)
        SCREEN.key("Return")
        self.game.wait_for(r'^msgbox "Click OK to continue" .* -> ok$')
        self.game.wait_for(r"^scrollbars hidden$")


class DialogKeysTest(unittest.TestCase):
    """Dialogs driven by the keyboard as a player does, with the game recording what each
    dialog held when it closed."""

    def test_arrows_check_radio_buttons_and_the_ring_starts_on_the_checked_one(self):
        work = tempfile.mkdtemp(prefix="b3_radio_")
        self.addCleanup(shutil.rmtree, work, True)
        recording = os.path.join(work, "game.script")
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1", "--record", recording], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, _, _ = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 320, y + 240)
        time.sleep(0.3)
        SCREEN.key("x")
        time.sleep(0.4)
        SCREEN.key("f")
        game.wait_for(r"-> 32772$")
        time.sleep(0.5)
        # "Relaxing" is checked; Down moves to "Tournament" and checks it: Enter starts one.
        SCREEN.key("Down")
        time.sleep(0.2)
        SCREEN.key("Return")
        game.wait_for(r'^dialog 131 "Type of Fishing Session" -> ok$')
        time.sleep(0.5)
        # "2 Players" is checked and has the ring: Up checks "1 Player".
        SCREEN.key("Up")
        time.sleep(0.2)
        SCREEN.key("Return")
        game.wait_for(r'^dialog 153 "Tournament # of Players" -> ok$')
        with open(recording) as f:
            recorded = [line for line in f.read().splitlines() if line.startswith("dialog ")]
        self.assertEqual(recorded[:2], ["dialog ok 1006=1", "dialog ok 1099=1"])

    def test_a_number_out_of_range_gives_the_keyboard_back_to_its_box_with_the_text_selected(self):
        work = tempfile.mkdtemp(prefix="b3_number_")
        self.addCleanup(shutil.rmtree, work, True)
        recording = os.path.join(work, "game.script")
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1", "--record", recording], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, _, _ = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 320, y + 240)
        time.sleep(0.3)
        pause = lambda: time.sleep(0.5)
        for key, answer in (("c", "32771"), ("f", "32772")):
            SCREEN.key("x")
            time.sleep(0.4)
            SCREEN.key(key)
            game.wait_for(r"-> %s$" % answer)
            pause()
            SCREEN.key("Return")  # a new character / a Relaxing session
            pause()
            SCREEN.type("num1")
            SCREEN.key("Return")
            pause()
        game.wait_for(r"^mode 300$")
        SCREEN.click(x + 300, y + 200, button=3)
        pause()
        SCREEN.key("f")  # Fish at World!
        game.wait_for(r"-> 32780$")
        pause()
        # Starting Time by its access key: its text selected, "30" replaces it and is out
        # of range; after the message "9" replaces the "30" in the same box.
        SCREEN.key("t")
        time.sleep(0.2)
        SCREEN.type("30")
        SCREEN.key("Return")
        time.sleep(0.6)  # the range message
        SCREEN.key("Return")
        pause()
        SCREEN.type("9")
        SCREEN.key("Return")
        game.wait_for(r'^dialog \d+ "[^"]*" -> ok$')
        time.sleep(0.3)
        with open(recording) as f:
            timed = [line for line in f.read().splitlines() if " 1033=" in line]
        self.assertEqual(len(timed), 2, timed)  # OK pressed twice: refused, then taken
        self.assertIn(' 1033="30"', timed[0])
        self.assertIn(' 1033="9"', timed[1])

    def test_the_preferences_sheet_keeps_one_size_on_every_page(self):
        work = tempfile.mkdtemp(prefix="b3_sheet_")
        self.addCleanup(shutil.rmtree, work, True)
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1"], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, w, h = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 320, y + 240)
        time.sleep(0.3)
        SCREEN.key("x")
        time.sleep(0.6)
        SCREEN.key("p")
        game.wait_for(r"-> 32775$")
        time.sleep(0.8)
        first = SCREEN.picture(x, y, w, h)
        frame = frame_of(first, BORDER_GREEN)
        frames, pages = [], {first.data}
        for tab in (82, 164, 234, 26):  # After Cast, Screensaver, Sound, Misc again
            SCREEN.click(x + frame[0] + tab, y + frame[1] + 40)
            time.sleep(0.4)
            shot = SCREEN.picture(x, y, w, h)
            pages.add(shot.data)
            frames.append(frame_of(shot, BORDER_GREEN))
        self.assertGreaterEqual(len(pages), 4)  # each page shown (the pointer over a tab tints it)
        self.assertEqual(frames, [frame] * 4)
        SCREEN.key("Escape")
        game.wait_for(r'^dialog \d+ "Preferences" -> cancel$')


HELP_MAIN = "32776"  # the main menu's "Help" item


class ZoomedWindowTest(unittest.TestCase):
    """bogwaddle3 zoomed and fullscreen on the 1920 x 1080 desktop, and the window file that
    keeps zoom, fullscreen and place between runs."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="b3_zoom_")
        self.config = os.path.join(self.dir, "config")
        self.window_file = os.path.join(self.config, "bogwaddle3", "window.toml")

    def tearDown(self):
        if os.path.isdir(self.config):
            subprocess.run(["chattr", "-i", self.config], stderr=subprocess.DEVNULL)
            os.chmod(self.config, 0o755)
        shutil.rmtree(self.dir, ignore_errors=True)

    def start(self, *args):
        """The game at its main menu; its window's place and size."""
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", *args], self.dir, self.config)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, w, h = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 300, y + 300)  # keys go to the window under the mouse
        time.sleep(0.3)
        return game, (x, y, w, h)

    def quit(self, game):
        """Quit from the main menu by its keys; the exit status."""
        for _ in range(3):
            SCREEN.key("x")
            time.sleep(0.4)  # the menu opens and takes keys
            SCREEN.key("q")
            try:
                return game.process.wait(3)
            except subprocess.TimeoutExpired:
                pass
        self.fail("the game did not quit; transcript:\n" + "\n".join(game.lines()))

    def wait_for_size(self, size):
        """The game window's size once it is `size` (or after a while)."""
        end = time.time() + 3
        while SCREEN.find_window("Bogwaddle III")[2:] != size and time.time() < end:
            time.sleep(0.05)
        return SCREEN.find_window("Bogwaddle III")[2:]

    def wait_for_green(self, x, y):
        """Waits until the screen point shows the green of a window's border."""
        end = time.time() + 5
        while time.time() < end:
            r, g, b = SCREEN.picture(x, y, 1, 1).pixel(0, 0)
            if r < 40 and b < 40 and 100 < g < 180:
                return
            time.sleep(0.03)
        SCREEN.picture(0, 0, 1920, 1080).save(os.path.join(tempfile.gettempdir(), "b3_no_border.png"))
        self.fail("no window border at %d,%d (the screen: b3_no_border.png in the temporary folder)" % (x, y))

    def test_default_zoom_fits_the_desktop_and_menus_answer_alike_at_each_zoom(self):
        chosen = []
        for args, zoom in (((), 2), (("--zoom", "3"), 3)):
            game, (x, y, w, h) = self.start(*args)
            self.assertEqual((w, h), (640 * zoom, 480 * zoom))
            SCREEN.click(x + 100 * zoom, y + 100 * zoom, button=3)
            self.wait_for_green(x + 120 * zoom, y + 100 * zoom)  # the menu's top edge
            time.sleep(0.1)
            SCREEN.click(x + 140 * zoom, y + 157 * zoom)  # the menu's "Help" line, in client pixels
            chosen.append(game.wait_for(r"^menu Main at 100,100 -> ").split()[-1])
            game.wait_for(r"^menu Main .* -> %s$" % HELP_MAIN)
            time.sleep(0.3)
            SCREEN.key("Return")
            game.wait_for(r'^dialog 159 "Help" -> ok$')
            game.stop()
        self.assertEqual(chosen, [HELP_MAIN, HELP_MAIN])

    def test_the_window_has_the_class_and_icon_of_the_menu_entry(self):
        # The menu entry's StartupWMClass groups the windows under the game's icon.
        game, _ = self.start()
        window = SCREEN._find(SCREEN.root, "Bogwaddle III")
        self.assertEqual(window.get_wm_class(), ("bogwaddle3", "bogwaddle3"))
        icon = window.get_full_property(SCREEN.d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType).value
        self.assertEqual((icon[0], icon[1]), (64, 64))
        pixels = icon[2:]
        self.assertEqual(len(pixels), 64 * 64)
        self.assertEqual(pixels[0] >> 24, 0)  # a corner, outside the round badge
        self.assertEqual(pixels[32 * 64 + 32] >> 24, 255)  # the middle
        game.stop()

    def test_keys_zoom_and_fullscreen_and_the_window_file_keeps_them(self):
        game, (x, y, w, h) = self.start()
        self.assertEqual((w, h), (1280, 960))
        for key, size in (("minus", (640, 480)), ("plus", (1280, 960))):
            SCREEN.key_with("Control_L", key)
            self.assertEqual(self.wait_for_size(size), size, key)
        # Zoom 3 (1920 x 1440) would not fit the 1080 pixels of the desktop: the key stops at 2.
        SCREEN.key_with("Control_L", "plus")
        time.sleep(0.5)
        self.assertEqual(SCREEN.find_window("Bogwaddle III")[2:], (1280, 960))
        # Fullscreen: 640 x 480 at zoom 2 in the middle of 1920 x 1080; clicks map back.
        SCREEN.key("F11")
        time.sleep(0.5)
        SCREEN.click(320 + 2 * 300, 60 + 2 * 200, button=3)
        self.wait_for_green(320 + 2 * 320, 60 + 2 * 200)
        SCREEN.key("Escape")
        game.wait_for(r"^menu Main at 300,200 -> none$")
        self.assertEqual(self.quit(game), 0)
        with open(self.window_file) as f:
            kept = f.read()
        self.assertIn("zoom = 2\n", kept)
        self.assertIn("fullscreen = true\n", kept)
        # The next run comes back fullscreen; Alt+Enter leaves it, at the kept zoom.
        game, _ = self.start()
        self.assertEqual(self.wait_for_size((1920, 1080)), (1920, 1080))
        SCREEN.move(960, 540)
        time.sleep(0.3)
        SCREEN.key_with("Alt_L", "Return")
        self.assertEqual(self.wait_for_size((1280, 960)), (1280, 960))
        self.assertEqual(game.count(r"^msgbox "), 0)
        self.assertEqual(self.quit(game), 0)
        with open(self.window_file) as f:
            self.assertIn("fullscreen = false\n", f.read())

    def test_a_damaged_window_file_is_ignored_and_a_read_only_folder_keeps_nothing(self):
        os.makedirs(os.path.dirname(self.window_file))
        with open(self.window_file, "w") as f:
            f.write("zoom = 3\nfullscreen = ye")
        game, (x, y, w, h) = self.start()
        self.assertEqual((w, h), (1280, 960))  # the default zoom, not the damaged file's
        self.assertEqual(self.quit(game), 0)
        self.assertIn("window.toml is damaged", game.output())
        with open(self.window_file) as f:
            self.assertIn("zoom = 2\n", f.read())  # replaced by a good one
        # A folder that cannot be written: the game plays and ends as usual, keeping nothing.
        shutil.rmtree(self.config)
        os.makedirs(self.config)
        os.chmod(self.config, 0o555)
        if os.access(self.config, os.W_OK) and subprocess.run(["chattr", "+i", self.config],
                                                             stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("this file system cannot make a folder read-only for root")
        game, _ = self.start("--zoom", "1")
        self.assertEqual(self.quit(game), 0)
        self.assertEqual(os.listdir(self.config), [])
        self.assertEqual(game.count(r"^msgbox "), 0)
        self.assertIn("not kept", game.output())


class RecordedGameTest(unittest.TestCase):
    """A game played in the zoomed window with --record replays in script mode: the script
    run writes the same transcript as the window did."""

    def test_a_recorded_game_replays_in_script_mode(self):
        work = tempfile.mkdtemp(prefix="b3_record_")
        self.addCleanup(shutil.rmtree, work, True)
        recording = os.path.join(work, "game.script")
        game = Program([GAME, "--data-dir", DATA, "--seed", "7", "--zoom", "2", "--record", recording], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, _, _ = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 600, y + 500)
        time.sleep(0.3)

        def menu(access, expect):
            SCREEN.key("x")
            time.sleep(0.4)  # the menu opens and takes keys
            SCREEN.key(access)
            game.wait_for(expect)
            time.sleep(0.4)  # the window the command opens

        def answer(expect, *keys):
            for key in keys:
                SCREEN.key(key)
            game.wait_for(expect)
            time.sleep(0.4)

        # A character, and a relaxing session with it. The dialog opens ready for the name:
        # what is typed replaces "Unnamed".
        menu("c", r"-> 32771$")
        SCREEN.type("rec")
        answer(r'^dialog 130 .* -> ok$', "Return")
        SCREEN.type("rec1")
        answer(r'^file save .*rec1\.c3"$', "Return")
        menu("f", r"-> 32772$")
        answer(r'^dialog 131 .* -> ok$', "Return")
        SCREEN.type("rec1")
        answer(r"^mode 300$", "Return")
        menu("f", r"-> 32780$")
        answer(r'^dialog 138 .* -> ok$', "Return")
        answer(r'^msgbox "Special Regulations.* -> ok$', "Return")
        game.wait_for(r"^mode 1000$")
        time.sleep(0.5)  # the map timer runs: ticks between the keys
        # To the boathouse dock (refused from the lake side, entered from the path).
        for key in ("Left", "Left", "Left", "Left", "Up", "Left", "Up"):
            SCREEN.key(key)
            time.sleep(0.15)
        SCREEN.key("Right")
        time.sleep(0.4)
        answer(r'^msgbox "You are at the following hole.* -> yes$', "Return")
        answer(r"^msgbox \"You can't enter .* -> ok$", "Return")
        SCREEN.key("Down")
        time.sleep(0.15)
        SCREEN.key("Up")
        time.sleep(0.4)
        answer(r"^mode 2004$", "Return")
        # The rig, chosen from the lists with the arrow keys: each category, then its item
        # (the "Normal" kit's crappie rod, kid's reel, 6-lb line, #8 hook and nightcrawler).
        SCREEN.click(x + 2 * 100, y + 2 * 100, button=3)
        time.sleep(0.4)
        SCREEN.key("r")
        game.wait_for(r"^menu AtHole at 100,100 -> 32789$")
        time.sleep(0.4)
        def choose(times):
            SCREEN.key("Home")
            for _ in range(times):
                SCREEN.key("Down")
            SCREEN.key("Return")

        def wait_count(pattern, n):
            end = time.time() + 8
            while game.count(pattern) < n and time.time() < end:
                time.sleep(0.05)
            self.assertEqual(game.count(pattern), n, "\n".join(game.lines()))
            time.sleep(0.4)

        for n, (category, item) in enumerate(((9, 18), (10, 1), (11, 3), (16, 3), (0, 1)), 1):
            choose(category)
            wait_count(r'^dialog 132 "Select Item Category" -> ok$', n)
            choose(item)
            wait_count(r'^dialog 136 "Select Item" -> ok$', n)
        answer(r'^dialog 132 "Select Item Category" -> cancel$', "Escape")
        # A cast from the hole's menu, clicked in the zoomed window.
        SCREEN.click(x + 2 * 100, y + 2 * 100, button=3)
        time.sleep(0.4)
        SCREEN.key("c")
        game.wait_for(r"^menu AtHole at 100,100 -> 32786$")
        time.sleep(0.4)
        SCREEN.click(x + 2 * 20, y + 2 * 160)
        answer(r'^msgbox "Cast went \d+ feet!" .* -> ok$', "Return")
        game.wait_for(r"^mode 3000$")
        time.sleep(1.0)  # the after-cast ticks
        game.process.terminate()  # the window's close box
        self.assertEqual(game.wait_for_exit(), 0)
        played = game.lines()
        self.assertEqual(played[-1], "quit 0")

        with open(recording) as f:
            script = f.read()
        self.assertIn("seed 7\n", script)
        self.assertIn('dialog ok 1000="rec" 1002=1\n', script)
        self.assertRegex(script, r"\ntick( \d+)?\n")
        replay = os.path.join(work, "replay.txt")
        run = subprocess.run([GAME, "--headless", "--script", recording, "--data-dir", DATA,
                              "--transcript", replay], cwd=work, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(replay) as f:
            replayed = f.read().splitlines()
        self.assertEqual(replayed, played)


class PadWindowTest(unittest.TestCase):
    """A gamepad plays the window: SDL's virtual joystick, plugged in as a game controller
    (B3_SDL_VIRTUAL_PAD names the pipe its buttons are pressed through)."""

    def test_the_pad_plays_the_menus_a_dialog_and_the_map_and_its_game_replays(self):
        work = tempfile.mkdtemp(prefix="b3_pad_")
        self.addCleanup(shutil.rmtree, work, True)
        fifo = os.path.join(work, "pad")
        os.mkfifo(fifo)
        recording = os.path.join(work, "game.script")
        game = Program([GAME, "--data-dir", DATA, "--seed", "3", "--zoom", "1", "--record", recording], work,
                       env={"B3_SDL_VIRTUAL_PAD": fifo})
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, _, _ = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 320, y + 240)  # keys go to the window under the mouse
        time.sleep(0.3)
        pad_pipe = open(fifo, "w")
        self.addCleanup(pad_pipe.close)

        def pad(*buttons):
            for button in buttons:
                pad_pipe.write("press %s\n" % button)
                pad_pipe.flush()
                time.sleep(0.1)
                pad_pipe.write("release %s\n" % button)
                pad_pipe.flush()
                time.sleep(0.3)

        def answer(expect, *buttons):
            pad(*buttons)
            game.wait_for(expect)
            time.sleep(0.4)

        # The title's menu: A opens it, B closes it; the d-pad moves to an item and A
        # chooses it; the dialog it opens is cancelled with B, then OK'd with A.
        answer(r"^menu Main at .* -> none$", "a", "b")
        answer(r"^menu Main at .* -> 32771$", "a", "dpdown", "dpdown", "a")
        answer(r'^dialog 130 "Create New Character" -> cancel$', "b")
        answer(r"^menu Main at .* -> 32771$", "a", "dpdown", "dpdown", "a")
        answer(r'^dialog 130 "Create New Character" -> ok$', "a")
        SCREEN.type("pad1")
        answer(r'^file save .*pad1\.c3"$', "a")
        answer(r"^menu Main at .* -> 32772$", "a", "dpdown", "a")
        answer(r'^dialog 131 .* -> ok$', "a")
        SCREEN.type("pad1")
        answer(r"^mode 300$", "a")
        answer(r"^menu PrefishRelax at .* -> 32780$", "a", "dpdown", "a")
        answer(r"^dialog 138 .* -> ok$", "a")
        answer(r'^msgbox "Special Regulations.* -> ok$', "a")
        game.wait_for(r"^mode 1000$")
        time.sleep(0.5)
        # A walk on the map: the d-pad and the left stick, one tile a press.
        pad("dpleft", "dpleft")
        for value in (-32768, 0):
            pad_pipe.write("axis leftx %d\n" % value)
            pad_pipe.flush()
            time.sleep(0.2)
        time.sleep(0.5)
        game.process.terminate()
        self.assertEqual(game.wait_for_exit(), 0)
        played = game.lines()
        with open(recording) as f:
            script = f.read()
        self.assertEqual(script.count("pad dpleft\n"), 3, script)
        replay = os.path.join(work, "replay.txt")
        run = subprocess.run([GAME, "--headless", "--script", recording, "--data-dir", DATA,
                              "--transcript", replay], cwd=work, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(replay) as f:
            self.assertEqual(f.read().splitlines(), played)


class ControlsFileWindowTest(unittest.TestCase):
    """Keys bound in controls.toml: the menu opened and walked with keys of the player's
    own choice; a damaged file warns once and is kept aside."""

    def test_bound_keys_play_the_menu_and_a_damaged_file_is_kept_aside(self):
        work = tempfile.mkdtemp(prefix="b3_controls_")
        self.addCleanup(shutil.rmtree, work, True)
        folder = os.path.join(work, "config", "bogwaddle3")
        os.makedirs(folder)
        with open(os.path.join(folder, "controls.toml"), "w") as f:
            f.write('[keys]\ndown = ["Down", "J"]\nchoose = ["Return", "semicolon", "K"]\n')
        # A key name the game does not know: the damaged file.
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1"], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        self.assertIn("controls.toml is damaged", game.output())
        self.assertTrue(os.path.exists(os.path.join(folder, "controls.toml.damaged")))
        game.stop()
        with open(os.path.join(folder, "controls.toml"), "w") as f:
            f.write('[keys]\ndown = ["Down", "J"]\nchoose = ["Return", "K"]\n')
        game = Program([GAME, "--data-dir", DATA, "--seed", "1", "--zoom", "1"], work)
        self.addCleanup(game.stop)
        game.wait_for(r"^mode 200$")
        x, y, _, _ = SCREEN.find_window("Bogwaddle III")
        SCREEN.move(x + 320, y + 240)
        time.sleep(0.3)
        SCREEN.key("x")  # any key opens the menu
        time.sleep(0.4)
        SCREEN.key("j")  # down: "Go Fishin'"
        time.sleep(0.15)
        SCREEN.key("j")  # "Create New Character"
        time.sleep(0.15)
        SCREEN.key("k")  # Enter
        game.wait_for(r"^menu Main at .* -> 32771$")
        time.sleep(0.4)
        SCREEN.key("Escape")
        game.wait_for(r'^dialog 130 "Create New Character" -> cancel$')
        self.assertNotIn("damaged", game.output())


class ScriptInTheWindowTest(unittest.TestCase):
    """--script without --headless shows the game in a window at its real pace; the same
    screen at zoom 3 is the zoom-1 screen scaled exactly, apart from its texts."""

    SCRIPT = """key A
menu 32771
dialog ok 1000=Ann 1002=1
file ann.c3
key A
menu 32772
dialog ok 1005=1
file ann.c3
key A
menu 32780
dialog ok
msgbox ok
tick 4
idle 20000
"""

    def shot_of_the_map(self, zoom):
        work = tempfile.mkdtemp(prefix="b3_playback_")
        self.addCleanup(shutil.rmtree, work, True)
        with open(os.path.join(work, "map.script"), "w") as f:
            f.write(self.SCRIPT)
        run = Program([GAME, "--script", "map.script", "--data-dir", DATA, "--seed", "1", "--zoom", str(zoom)], work)
        self.addCleanup(run.stop)
        run.wait_for(r"^mode 1000$")
        time.sleep(2.0)  # four map ticks at their real pace; then the script idles
        x, y, w, h = SCREEN.find_window(r"Bogwaddle III \(playing a script\)")
        self.assertEqual((w, h), (640 * zoom, 480 * zoom))
        self.assertEqual((x, y), (0, 0))  # the shown part starts at the client's corner
        shot = SCREEN.picture(x, y, min(w, 1920), min(h, 1080))
        run.stop()
        time.sleep(0.3)  # the window goes
        return shot

    def test_the_map_at_zoom_3_is_the_map_at_zoom_1_scaled(self):
        one, three = self.shot_of_the_map(1), self.shot_of_the_map(3)
        # The map is on the screen (water, grass, trees: many colours).
        self.assertGreater(len({one.data[i:i + 4] for i in range(0, 640 * 4 * 100, 4)}), 10)
        rows = len(three.data) // (4 * three.width) // 3
        different = 0
        for y in range(rows):
            row = one.data[y * 640 * 4:(y + 1) * 640 * 4]
            scaled = b"".join(row[i:i + 4] * 3 for i in range(0, len(row), 4))
            for i in range(3):
                shown = three.data[(3 * y + i) * 1920 * 4:(3 * y + i + 1) * 1920 * 4]
                if y < 384:  # the map's picture (512 x 384): no text on it
                    self.assertEqual(shown[:512 * 12], scaled[:512 * 12], "row %d of the map" % y)
                if shown != scaled:
                    different += sum(1 for p in range(0, len(shown), 4) if shown[p:p + 4] != scaled[p:p + 4])
        # The texts beside the map are drawn sharp at the zoomed size: a small part of the picture.
        self.assertGreater(different, 0)
        self.assertLess(different, 0.05 * 1920 * 3 * rows)


class SideViewInTheWindowTest(unittest.TestCase):
    """The after-cast side view of a deep hole, played by a script in the window."""

    # Deep Middle by canoe with a worm (as the rod-pulled-in flow), then the lure sinks.
    SCRIPT = """key A
menu 32771
dialog ok 1000=Ann 1001=1
file ann.c3
key A
menu 32772
dialog ok 1005=1
file ann.c3
key A
menu 32780
dialog ok 1033=8 1032=1
msgbox ok
key Up
key Up
key Up
key E
key Up
key Up
key Up
key Up
key Right
key Up
msgbox yes
rclick 100 100
menu 32789
dialog ok 1007=9
dialog ok 1333=4
dialog ok 1007=10
dialog ok 1333=5
dialog ok 1007=11
dialog ok 1333=1
dialog ok 1007=1
dialog ok 1333=2
dialog ok
dialog cancel
rclick 100 100
menu 32786
click 160 60
msgbox ok
tick 200
idle 20000
"""

    def test_below_the_visible_water_the_deep_darkens_to_black_above_the_bottom_texts(self):
        work = tempfile.mkdtemp(prefix="b3_side_view_")
        self.addCleanup(shutil.rmtree, work, True)
        with open(os.path.join(work, "deep.script"), "w") as f:
            f.write(self.SCRIPT)
        run = Program([GAME, "--script", "deep.script", "--data-dir", DATA, "--seed", "1", "--zoom", "1"], work)
        self.addCleanup(run.stop)
        run.wait_for(r"^mode 3000$", 20)
        time.sleep(2.0)
        x, y, w, h = SCREEN.find_window(r"Bogwaddle III \(playing a script\)")
        shot = SCREEN.picture(x, y, w, h)
        run.stop()
        column = 450  # right of the line, left of the panel
        # From the water's foot (the visible depth is less than half the window) down to the
        # usable height (three text lines above the window's foot) the water goes on, ever
        # darker, and ends black; below it only the bottom texts.
        blues = [shot.pixel(column, row)[2] for row in range(240, 432, 16)]
        self.assertTrue(all(b > 0 for b in blues[:-1]), blues)
        self.assertEqual(blues, sorted(blues, reverse=True), blues)
        self.assertGreater(blues[0], 3 * max(blues[-1], 1), blues)
        self.assertEqual(shot.pixel(column, 442), (0, 0, 0))
        # The line into the deep stops above the bottom texts: no grey below the usable height.
        grey = [(c, r) for r in range(436, 442) for c in range(0, 576) if shot.pixel(c, r) == (192, 192, 192)]
        self.assertEqual(grey, [])


class SetupWindowTest(unittest.TestCase):
    """setup through its wizard with the Enter key, to an installed product."""

    def test_next_through_the_wizard_installs_the_product(self):
        work = tempfile.mkdtemp(prefix="b3_setup_window_")
        try:
            data = os.path.join(work, "data")
            subprocess.run([SETUPC, "-q", EXAMPLE, "-o", data], check=True)
            os.symlink(os.path.abspath(SETUP), os.path.join(data, "setup"))
            root = os.path.join(work, "root")
            run = Program([os.path.join(data, "setup"), "--root", root, "--profile", "win95"], work)
            try:
                run.wait_for(r'^page 0 ')
                x, y, w, h = SCREEN.find_window(r"Setup - Pond Notes")
                # The wizard is centred on the screen; its Next button (75 x 23 at 241, 257 of its
                # inside, under a title bar 19 pixels high).
                nx = x + (w - 411) // 2 + 241 + 37
                ny = y + (h - 309) // 2 + 19 + 257 + 11
                end = time.time() + 30
                while run.count(r"^exit ") == 0 and time.time() < end:
                    seen = run.count(r"^page ")
                    time.sleep(0.3)  # the page is drawn and takes the click
                    SCREEN.click(nx, ny)
                    wait = time.time() + 5
                    while run.count(r"^page ") == seen and run.count(r"^exit ") == 0 and time.time() < wait:
                        time.sleep(0.05)
                pages = run.count(r"^page ")
                run.wait_for(r"^exit 0$", timeout=10)
                self.assertGreater(pages, 3, "\n".join(run.lines()))
                installed = [os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs]
                self.assertTrue(any(p.endswith("PONDNOTE.EXE") for p in installed), installed)
            finally:
                run.stop()
        finally:
            shutil.rmtree(work, ignore_errors=True)


class SetupKeyboardTest(unittest.TestCase):
    """The setup wizard driven with the keyboard only: Tab, the arrows, access keys, Enter and
    Esc; every message box is answered with Enter (or an arrow and Enter)."""

    def start(self):
        self.work = tempfile.mkdtemp(prefix="b3_setup_keys_")
        self.addCleanup(shutil.rmtree, self.work, True)
        data = os.path.join(self.work, "data")
        subprocess.run([SETUPC, "-q", EXAMPLE, "-o", data], check=True)
        os.symlink(os.path.abspath(SETUP), os.path.join(data, "setup"))
        self.root = os.path.join(self.work, "root")
        run = Program([os.path.join(data, "setup"), "--root", self.root, "--profile", "win95"], self.work)
        self.addCleanup(run.stop)
        run.wait_for(r'^page 0 ')
        x, y, w, h = SCREEN.find_window(r"Setup - Pond Notes")
        SCREEN.move(x + 40, y + 40)  # keys go to the window under the mouse (no window manager)
        time.sleep(0.5)
        self.run_ = run
        return run

    def page(self, n, count=1):
        """Waits until page `n` has been shown `count` times; a moment for it to take keys."""
        end = time.time() + 8
        while self.run_.count(r"^page %d " % n) < count and time.time() < end:
            time.sleep(0.05)
        self.assertEqual(self.run_.count(r"^page %d " % n), count, "\n".join(self.run_.lines()))
        time.sleep(0.3)

    def box(self, pattern, count=1):
        """Waits for the `count`th message box line that matches `pattern` and returns it."""
        end = time.time() + 8
        while self.run_.count(pattern) < count and time.time() < end:
            time.sleep(0.05)
        lines = [l for l in self.run_.lines() if re.search(pattern, l)]
        self.assertGreaterEqual(len(lines), count, "\n".join(self.run_.lines()))
        time.sleep(0.3)
        return lines[count - 1]

    def shot(self, name):
        """With B3_WINDOW_SHOTS set to a folder: a picture of the screen there, to look at."""
        folder = os.environ.get("B3_WINDOW_SHOTS")
        if folder:
            SCREEN.picture(0, 0, 1920, 1080).save(os.path.join(folder, name + ".png"))

    def test_an_install_from_the_keyboard(self):
        run = self.start()
        SCREEN.key_with("Alt_L", "n")  # Next by its access key
        self.page(1)
        SCREEN.key("Next")  # Page Down in the licence text
        SCREEN.key("Tab")  # from the licence text to Back: Enter presses Back, not Yes
        SCREEN.key("Return")
        self.page(0, 2)
        SCREEN.key("KP_Enter")  # the keypad's Enter presses Next
        self.page(1, 2)
        SCREEN.key_with("Alt_L", "y")
        self.page(2)
        SCREEN.key("Return")  # Enter in the information text presses Next
        self.page(3)
        # The folder box has the focus and takes typing at once; the arrows move inside the
        # folder list and Shift+Tab comes back to the box.
        SCREEN.key("End")
        SCREEN.type_text("x")
        SCREEN.key("Tab")
        SCREEN.key("Down")
        SCREEN.key_with("Shift_L", "Tab")
        time.sleep(0.3)
        self.shot("directory_page")
        SCREEN.key("End")
        SCREEN.type_text("y")
        SCREEN.key("Return")
        self.page(4)
        # A bad group name: the warning stays until its own Enter, the name box takes typing
        # again after it.
        SCREEN.key("End")
        SCREEN.type_text("*")
        SCREEN.key("Return")
        time.sleep(0.8)
        self.shot("group_warning")
        self.assertEqual(run.count(r"^msgbox .*kind=warning"), 0, "a box closed by the Enter that opened it")
        SCREEN.key("Return")
        self.box(r"^msgbox .*kind=warning.* -> ok$")
        SCREEN.key("BackSpace")
        SCREEN.key("Return")
        self.page(5)
        SCREEN.key_with("Alt_L", "b")  # Back by its access key
        self.page(4, 2)
        SCREEN.key("Return")
        self.page(5, 2)
        SCREEN.key_with("Alt_L", "i")  # Install
        self.page(7)
        self.shot("finished_page")
        SCREEN.key("space")  # the README box had the focus: no README
        SCREEN.key("Return")
        run.wait_for(r"^exit 0$", timeout=10)
        self.assertEqual(run.count(r"^msgbox .*kind=warning"), 1)
        installed = [os.path.join(d, f) for d, _, fs in os.walk(self.root) for f in fs]
        self.assertTrue(any(p.endswith(os.path.join("Pond Notesxy", "PONDNOTE.EXE")) for p in installed), installed)
        self.assertFalse([l for l in run.lines() if l.startswith("event open ")], run.lines())

    def test_a_cancel_from_the_keyboard(self):
        run = self.start()
        SCREEN.key("Escape")
        time.sleep(0.5)
        SCREEN.key("Return")
        first = self.box(r"^msgbox ")
        self.assertRegex(first, r"-> no$")  # Enter: the default answer, No
        SCREEN.key("Escape")
        time.sleep(0.5)
        SCREEN.key("Left")  # on to Yes
        SCREEN.key("Return")
        self.box(r"^msgbox .* -> yes$")
        self.assertEqual(run.wait_for_exit(), 2, "\n".join(run.lines()))
        self.assertEqual(run.count(r"^msgbox "), 2)
        self.assertFalse(os.path.exists(os.path.join(self.root, "drive_c", "Program Files", "Pond Notes")))


if __name__ == "__main__":
    SCREEN = Screen()
    print("window tests: the X server is up", flush=True)
    sys.argv[1:] = sys.argv[6:]
    unittest.main(verbosity=2)
