#!/usr/bin/python3
"""A screen reader's view of the app over AT-SPI, for tests/e2e/accessibility.

  atspi-client.py tree PID
      One line for each object under the app's windows:
      role<TAB>name<TAB>states<TAB>text<TAB>actions<TAB>relations<TAB>x,y,w,h
      states and actions comma-separated, relations as type:target-name, the
      extents relative to the app's window.
  atspi-client.py act PID ROLE NAME ACTION
      Runs the named action of the object of that role and name that lies
      inside its window (the start button that holds the focus lies outside).
  atspi-client.py names PID SECONDS
      Listens for SECONDS to what a screen reader hears of the app's window
      being renamed: prints "ready" once listening, then the new name of each
      name-change event from the app's windows, one a line, as it comes.

Both wait up to 10 s for the app (the process PID) to show a window on the
accessibility bus. Each run starts with no cache, so every answer is the
app's own of that moment.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def find_app(pid):
    deadline = time.monotonic() + 10
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                    return app
            except GLib.Error:
                pass  # an application going away as it is asked
        if time.monotonic() > deadline:
            sys.exit("no application of process %d on the accessibility bus" % pid)
        time.sleep(0.1)


def objects(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from objects(child)


def states(node):
    return sorted(Atspi.StateType(s).value_nick for s in node.get_state_set().get_states())


def text(node):
    if "Text" not in node.get_interfaces():
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    # Deprecated for a method the bindings of Debian 12 do not have yet.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [
            Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))
        ]


def relations(node):
    out = []
    for relation in node.get_relation_set():
        kind = relation.get_relation_type().value_nick
        for i in range(relation.get_n_targets()):
            out.append("%s:%s" % (kind, relation.get_target(i).get_name()))
    return sorted(out)


def extents(node, window):
    """x, y, width, height, x and y from the window's corner; None without any."""
    if "Component" not in node.get_interfaces():
        return None
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    corner = Atspi.Component.get_extents(window, Atspi.CoordType.SCREEN)
    return (box.x - corner.x, box.y - corner.y, box.width, box.height)


def windows(app):
    """Each object under the app's windows, with its window."""
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None:
            continue
        yield window, window
        for node in objects(window):
            yield node, window


def describe(node, window):
    box = extents(node, window)
    return "\t".join(
        [
            node.get_role_name(),
            node.get_name(),
            ",".join(states(node)),
            text(node),
            ",".join(actions(node)),
            ",".join(relations(node)),
            "%d,%d,%d,%d" % box if box else "",
        ]
    )


def listen_to_names(pid, seconds):
    find_app(pid)

    def renamed(event):
        try:
            source = event.source
            parent = source.get_parent() if source.get_process_id() == pid else None
            if parent is not None and parent.get_role_name() == "application":
                print(event.any_data if isinstance(event.any_data, str) else source.get_name(),
                      flush=True)
        except GLib.Error:
            pass  # the window going away as it is asked

    listener = Atspi.EventListener.new(renamed)
    listener.register("object:property-change:accessible-name")
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    print("ready", flush=True)
    Atspi.event_main()
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "tree":
        for node, window in windows(find_app(int(argv[2]))):
            print(describe(node, window))
        return 0
    if len(argv) == 6 and argv[1] == "act":
        role, name, action = argv[3:]
        for node, window in windows(find_app(int(argv[2]))):
            box = extents(node, window)
            if node.get_role_name() != role or node.get_name() != name or not box:
                continue
            if box[0] < 0 or box[1] < 0:
                continue
            names = actions(node)
            if action not in names:
                sys.exit("%s \"%s\" has no action %s, only: %s" % (role, name, action, names))
            return 0 if Atspi.Action.do_action(node, names.index(action)) else 1
        sys.exit("no %s \"%s\" inside the window" % (role, name))
    if len(argv) == 4 and argv[1] == "names":
        return listen_to_names(int(argv[2]), float(argv[3]))
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
