#!/usr/bin/python3
"""What a screen reader does to the Tallimar window, over AT-SPI; used by scripts/window-e2e.

    window-atspi.py [--program NAME --title TITLE] COMMAND...

looks at the program NAME (default tallimar) whose window is titled TITLE (default Tallimar):

    window-atspi.py wait-window SECONDS        waits until the window is on the accessibility bus
    window-atspi.py press NAME                 presses the push button NAME (the Action interface)
    window-atspi.py set-text NAME TEXT         writes TEXT into the edit NAME (EditableText)
    window-atspi.py text NAME                  prints the text of the edit NAME
    window-atspi.py enabled NAME               prints yes when the push button NAME takes presses, else no
    window-atspi.py rows                       prints the number of rows of the result list
    window-atspi.py focused                    prints the name of the window's control that has the focus
    window-atspi.py wait-question TEXT SECONDS waits until a box of the program shows TEXT
    window-atspi.py questions TEXT             prints how many boxes of the program show TEXT
    window-atspi.py answer TEXT BUTTON         presses BUTTON (No, Yes, OK...) of the box showing TEXT
    window-atspi.py dump                       prints the program's tree
    window-atspi.py point KIND NAME            prints the centre of a control on the screen (x y), for a
                                               click: KIND edit, button, check, header (a table's
                                               column header), menu or label
    window-atspi.py table-point TABLE ROW COLUMN  the same for a cell of the table TABLE (from 0)
    window-atspi.py cells TABLE FIRST COUNT    prints COUNT rows of the table TABLE from row FIRST, a
                                               line each, its cells' texts separated by TABs
    window-atspi.py label PATTERN              prints the text of the window's first label that
                                               matches the regular expression PATTERN
    window-atspi.py value NAME                 prints the value of the progress bar NAME and its
                                               largest (current maximum)
    window-atspi.py focused-control            prints the name of the control that has the focus, a
                                               table's cells left out (one keeps its state when the
                                               table loses the focus)
    window-atspi.py showing                    prints yes while the window shows, else no

An edit is named by its label (开始值：), a button by its text. A name is looked up among the
controls that show, in the window and in its boxes. Exits 1 with a message on stderr when the
control or the box is not there, 2 when the program is not on the bus.
"""
import re
import sys
import time

import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = 'tallimar'
TITLE = 'Tallimar'
# The names of the calls that this version of the library has.
warnings.filterwarnings('ignore', category=DeprecationWarning)


class Missing(Exception):
    pass


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == PROGRAM:
            return child
    raise Missing('the program is not on the accessibility bus')


def descendants(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child, depth + 1)


def top_levels():
    app = program()
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def main_window():
    for top in top_levels():
        if top.get_role() == Atspi.Role.FRAME and top.get_name() == TITLE:
            return top
    raise Missing(f'no window named {TITLE}')


def has_state(node, state):
    return node.get_state_set().contains(state)


def find(name, roles):
    for top in top_levels():
        for node, _ in descendants(top):
            if node.get_role() in roles and node.get_name() == name and has_state(node, Atspi.StateType.SHOWING):
                return node
    raise Missing(f'no control named {name!r}')


def button(name):
    return find(name, (Atspi.Role.PUSH_BUTTON,))


def edit(name):
    return find(name, (Atspi.Role.TEXT, Atspi.Role.ENTRY))


def press(node):
    if 'Action' not in node.get_interfaces():
        raise Missing(f'{node.get_name()!r} has no action')
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    for i, action_name in enumerate(names):
        if action_name.lower() in ('press', 'click'):
            if not Atspi.Action.do_action(node, i):
                raise Missing(f'{node.get_name()!r} refused the press')
            return
    raise Missing(f'{node.get_name()!r} has no press action among {names}')


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def boxes_showing(wanted):
    """The program's top levels other than its window that show the text wanted."""
    found = []
    for top in top_levels():
        if top.get_role() == Atspi.Role.FRAME and top.get_name() == TITLE:
            continue
        if not has_state(top, Atspi.StateType.SHOWING):
            continue
        for node, _ in descendants(top):
            texts = [node.get_name() or '']
            if 'Text' in node.get_interfaces():
                texts.append(text_of(node))
            if any(wanted in t for t in texts):
                found.append(top)
                break
    return found


def box_button(box, caption):
    wanted = {caption.lower(), {'no': '否', 'yes': '是', 'ok': '确定'}.get(caption.lower(), caption)}
    for node, _ in descendants(box):
        name = (node.get_name() or '').replace('&', '').split('(')[0].strip().lower()
        if node.get_role() == Atspi.Role.PUSH_BUTTON and name in wanted:
            return node
    raise Missing(f'the box has no button {caption!r}')


def wait(seconds, probe):
    end = time.monotonic() + float(seconds)
    while True:
        try:
            result = probe()
            if result:
                return result
        except (Missing, GLib.Error):
            pass
        if time.monotonic() >= end:
            return None
        time.sleep(0.1)


KINDS = {
    'edit': (Atspi.Role.TEXT, Atspi.Role.ENTRY),
    'button': (Atspi.Role.PUSH_BUTTON,),
    'check': (Atspi.Role.CHECK_BOX,),
    'header': (Atspi.Role.TABLE_COLUMN_HEADER, Atspi.Role.COLUMN_HEADER),
    'menu': (Atspi.Role.MENU_ITEM, Atspi.Role.MENU),
    'label': (Atspi.Role.LABEL,),
}


def centre(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        raise Missing(f'{node.get_name()!r} has no place on the screen')
    return f'{box.x + box.width // 2} {box.y + box.height // 2}'


def table(name):
    return find(name, (Atspi.Role.TABLE, Atspi.Role.TREE_TABLE))


def cell(grid, row, column):
    found = Atspi.Table.get_accessible_at(grid, row, column)
    if found is None:
        raise Missing(f'the table has no cell at row {row}, column {column}')
    return found


def label_matching(pattern):
    for node, _ in descendants(main_window()):
        if node.get_role() == Atspi.Role.LABEL and has_state(node, Atspi.StateType.SHOWING) \
                and re.search(pattern, node.get_name() or ''):
            return node.get_name()
    raise Missing(f'no label matches {pattern!r}')


def dump():
    for node, depth in descendants(program()):
        states = [s.value_nick for s in node.get_state_set().get_states()]
        line = f"{'  ' * depth}{node.get_role_name()} {node.get_name()!r} {states}"
        if 'Text' in node.get_interfaces():
            line += f' text={text_of(node)!r}'
        print(line)


def run(args):
    command = args[0]
    if command == 'wait-window':
        if not wait(args[1], main_window):
            raise Missing(f'the window did not come onto the accessibility bus within {args[1]} s')
    elif command == 'press':
        press(button(args[1]))
    elif command == 'set-text':
        node = edit(args[1])
        if not Atspi.EditableText.set_text_contents(node, args[2]):
            raise Missing(f'{args[1]!r} refused the text')
    elif command == 'text':
        print(text_of(edit(args[1])))
    elif command == 'enabled':
        print('yes' if has_state(button(args[1]), Atspi.StateType.ENABLED) else 'no')
    elif command == 'rows':
        print(find('查询结果', (Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.LIST_BOX)).get_child_count())
    elif command == 'focused':
        names = [node.get_name() for node, _ in descendants(main_window())
                 if node is not None and has_state(node, Atspi.StateType.FOCUSED)]
        print('|'.join(names))
    elif command == 'focused-control':
        names = [node.get_name() for node, _ in descendants(main_window())
                 if node is not None and node.get_role() != Atspi.Role.TABLE_CELL and node.get_name()
                 and has_state(node, Atspi.StateType.FOCUSED)]
        print('|'.join(names))
    elif command == 'wait-question':
        if not wait(args[2], lambda: boxes_showing(args[1])):
            raise Missing(f'no box showed {args[1]!r} within {args[2]} s')
    elif command == 'questions':
        print(len(boxes_showing(args[1])))
    elif command == 'answer':
        boxes = boxes_showing(args[1])
        if not boxes:
            raise Missing(f'no box shows {args[1]!r}')
        press(box_button(boxes[0], args[2]))
    elif command == 'dump':
        dump()
    elif command == 'point':
        if args[1] not in KINDS:
            raise SystemExit(__doc__)
        print(centre(find(args[2], KINDS[args[1]])))
    elif command == 'table-point':
        print(centre(cell(table(args[1]), int(args[2]), int(args[3]))))
    elif command == 'cells':
        grid = table(args[1])
        first, count = int(args[2]), int(args[3])
        if first + count > Atspi.Table.get_n_rows(grid):
            raise Missing(f'the table has {Atspi.Table.get_n_rows(grid)} rows, not {first + count}')
        for row in range(first, first + count):
            print('\t'.join(cell(grid, row, column).get_name() or ''
                            for column in range(Atspi.Table.get_n_columns(grid))))
    elif command == 'label':
        print(label_matching(args[1]))
    elif command == 'value':
        bar = find(args[1], (Atspi.Role.PROGRESS_BAR,))
        print(f'{Atspi.Value.get_current_value(bar):g} {Atspi.Value.get_maximum_value(bar):g}')
    elif command == 'showing':
        try:
            print('yes' if has_state(main_window(), Atspi.StateType.SHOWING) else 'no')
        except Missing:
            print('no')
    else:
        raise SystemExit(__doc__)


def main():
    global PROGRAM, TITLE
    args = sys.argv[1:]
    while args[:1] in (['--program'], ['--title']) and len(args) >= 2:
        if args[0] == '--program':
            PROGRAM = args[1]
        else:
            TITLE = args[1]
        args = args[2:]
    if not args:
        raise SystemExit(__doc__)
    try:
        run(args)
    except Missing as missing:
        print(f'window-atspi: {missing}', file=sys.stderr)
        sys.exit(1)
    except GLib.Error as error:
        print(f'window-atspi: AT-SPI: {error.message}', file=sys.stderr)
        sys.exit(2)


if __name__ == '__main__':
    main()
