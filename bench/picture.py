#!/usr/bin/env python3
"""Starts a program that opens one window on the X display of $DISPLAY and prints, in seconds from the moment it was
started, when its window was mapped and when it first showed a picture: anything more than one flat colour. The
program is then ended. Polls through Xlib every two milliseconds, so the figures are good to about that.

Usage: bench/picture.py TITLE TIMEOUT PROGRAM [ARGUMENTS...]
"""

import ctypes
import subprocess
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")


class Funcs(ctypes.Structure):
    _fields_ = [(name, ctypes.c_void_p) for name in
                ("create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image", "add_pixel")]


class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", Funcs)]


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
x11.XGetImage.restype = ctypes.POINTER(Image)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window that goes away between two calls is no reason to stop.
ignore_errors = ErrorHandler(lambda display, error: 0)
x11.XSetErrorHandler(ignore_errors)
ZPixmap = 2
IsViewable = 2
Unseen, Flat, Picture = range(3)


def find_window(display, root, title):
    root_return, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), \
        ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
            if name.value.decode(errors="replace") == title:
                found = children[i]
            x11.XFree(name)
        if found:
            break
    if count.value:
        x11.XFree(children)
    return found


def shows_a_picture(display, window):
    attributes = Attributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return Unseen
    if attributes.map_state != IsViewable:
        return Unseen
    image = x11.XGetImage(display, window, 0, 0, attributes.width, attributes.height, ~0 & 0xffffffffffffffff,
                          ZPixmap)
    if not image:
        return Unseen
    contents = image.contents
    size = contents.bytes_per_line * contents.height
    pixels = ctypes.string_at(contents.data, size)
    ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(Image))(contents.f.destroy_image)(image)
    # 32 bits a pixel, of which the top byte is padding.
    first = pixels[0:3]
    return Picture if any(pixels[i:i + 3] != first for i in range(0, len(pixels), 4 * 97)) else Flat


def main():
    title, timeout, command = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("No display: set DISPLAY")
    root = x11.XDefaultRootWindow(display)
    started = time.monotonic()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = mapped = shown = None
    try:
        while time.monotonic() - started < timeout and program.poll() is None:
            if window is None:
                window = find_window(display, root, title)
            if window is not None:
                state = shows_a_picture(display, window)
                if state != Unseen and mapped is None:
                    mapped = time.monotonic() - started
                if state == Picture:
                    shown = time.monotonic() - started
                    break
            time.sleep(0.002)
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
    if shown is None:
        sys.exit(f"No picture within {timeout} s")
    print(f"mapped {mapped:.3f} picture {shown:.3f}")


main()
