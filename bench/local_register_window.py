"""The register window over the synthetic register (bench/local-register-window).

Builds the register of bench/local-register (local_register.make_register) unless it is there, then
drives the window of tallimar-local-register through LocalRegisterWindowTimes, one process per
measurement, on the offscreen platform and under Xvfb with a real window: from the last keystroke
to the first rows drawn, scrolling a large result from the top to its end, the resident set with
few and with many rows matching, and exports. Prints one table with the goals beside the figures.
"""
import argparse
import os
import statistics
import subprocess
import sys

from local_register import make_register

# name, search field, text, goal in milliseconds from the last keystroke to the first rows drawn
TYPED = [
    ('holder, 4 characters', 'HolderField', '河数据软', 100),
    ('any text, 北京', 'SearchText', '北京', 300),
]
# A result of about 100,000 rows (95,529 of the million) through the index's runs of one character,
# as 北京 is read: scrolled, held in memory, exported.
LARGE = ('SearchText', '创')
# A result of 100 rows, for the resident set.
SMALL = ('NumberPrefixField', '2015SR00123')
FORMATS = ['xlsx', 'csv', 'txt']


def times(program, register, work, environment, *arguments):
    """The numbers LocalRegisterWindowTimes prints, as floats."""
    os.makedirs(work, exist_ok=True)
    done = subprocess.run([program, register, work, *arguments], env=environment, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f'LocalRegisterWindowTimes {" ".join(arguments)} failed: {done.stderr.strip()}')
    return [float(value) for value in done.stdout.split()]


def typed(program, register, work, environment, rounds, interval):
    rows = []
    for name, field, text, goal in TYPED:
        numbers = times(program, register, work, environment, 'type', field, text, '--rounds', str(rounds),
                        '--interval', str(interval))
        last_key, typing = numbers[1::2], numbers[2::2]
        rows.append((f'last key to first rows, {name}', int(numbers[0]), statistics.median(last_key),
                     max(last_key), f'<= {goal} ms', statistics.median(last_key) <= goal))
        rows.append((f'typed {interval} ms apart, {name}', int(numbers[0]), statistics.median(typing),
                     max(typing), f'<= {goal} ms', statistics.median(typing) <= goal))
    return rows


def scrolled(program, register, work, environment, pace):
    results, steps, drawn, drawn99, drawn_max, rows, rows99, rows_max, paint, whole = times(
        program, register, work, environment, 'scroll', *LARGE, '--pace', str(pace))
    label = f'{int(steps)} page steps {pace} ms apart' if pace else f'{int(steps)} page steps'
    return [
        (f'scroll, {label}: drawn (median, p99)', int(results), drawn, drawn99, '', None),
        ('  the same, largest', int(results), drawn_max, paint, '<= 50 ms', drawn_max <= 50),
        ('  drawn with its rows (median, p99)', int(results), rows, rows99, '', None),
        ('  the same, largest', int(results), rows_max, whole / 1000, '<= 50 ms', rows_max <= 50),
    ]


def memory(program, register, work, environment):
    rows = []
    resident = {}
    for field, text in (SMALL, LARGE):
        results, before, shown, scrolled_through, peak = times(program, register, work, environment, 'memory',
                                                               field, text)
        resident[field] = scrolled_through
        rows.append((f'resident MB, {int(results)} rows: before the search, after scrolling', int(results),
                     before / 1024, scrolled_through / 1024, '', None))
        rows.append(('  at the first rows, largest', int(results), shown / 1024, peak / 1024, '', None))
    difference = (resident[LARGE[0]] - resident[SMALL[0]]) / 1024
    rows.append(('  difference after scrolling', None, difference, None, 'a few MB', abs(difference) <= 5))
    return rows


def exported(program, register, work, environment, rounds):
    rows = []
    for name in FORMATS:
        numbers = times(program, register, work, environment, 'export', *LARGE, name, '--rounds', str(rounds))
        seconds = [value / 1000 for value in numbers[1::3]]
        processor = [value / 1000 for value in numbers[2::3]]
        size = numbers[3] / 1e6
        goal = 'seconds' if name == 'xlsx' else ''
        rows.append((f'export {name} (s; {size:.1f} MB, {statistics.median(processor):.1f} s of the window)',
                     int(numbers[0]), statistics.median(seconds), max(seconds), goal,
                     statistics.median(seconds) <= 10 if goal else None))
    return rows


def show(title, rows):
    print(title)
    print(f'{"":56} {"results":>8} {"median":>9} {"largest":>9}  {"goal":10} met')
    for name, results, first, second, goal, met in rows:
        result_text = '' if results is None else f'{results:,}'
        second_text = '' if second is None else f'{second:9.1f}'
        met_text = '' if met is None else ('yes' if met else 'NO')
        print(f'{name:56} {result_text:>8} {first:9.1f} {second_text:>9}  {goal:10} {met_text}')
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--count', type=int, default=1000000)
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--interval', type=int, default=30, help='milliseconds between typed characters')
    parser.add_argument('--pace', type=int, default=40,
                        help='milliseconds between scroll steps (a held key); 0: each step as soon as drawn')
    parser.add_argument('--work', default=None)
    parser.add_argument('--platforms', default='offscreen,xcb')
    parser.add_argument('--display', default=None, help='the X display of xcb (Xvfb)')
    parser.add_argument('--only', default='type,scroll,memory,export')
    args = parser.parse_args()
    bench = os.path.join(args.build, 'bench')
    default_work = 'local-register-bench' if args.count == 1000000 else f'local-register-bench-{args.count}'
    work = args.work or os.path.join(args.build, default_work)
    os.makedirs(work, exist_ok=True)
    lines, rows, register = (os.path.join(work, name) for name in ('lines.jsonl', 'rows.tsv', 'register.sqlite3'))
    if not os.path.exists(register):
        make_register(bench, args.count, lines, rows, register)
    program = os.path.join(bench, 'LocalRegisterWindowTimes')
    # The window's settings, caches and exports in a folder of the run's own, never the user's.
    home = os.path.abspath(os.path.join(work, 'window-home'))
    runtime = os.path.join(home, 'runtime')
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    only = args.only.split(',')
    print(f'{os.cpu_count()} cores; {args.count:,} registrations; load average {os.getloadavg()[0]:.2f}')
    for platform in args.platforms.split(','):
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, 'config'),
                           XDG_DATA_HOME=os.path.join(home, 'data'), XDG_CACHE_HOME=os.path.join(home, 'cache'),
                           XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM=platform)
        if platform == 'xcb':
            environment['DISPLAY'] = args.display
        table = []
        if 'type' in only:
            table += typed(program, register, os.path.join(home, 'window'), environment, args.rounds, args.interval)
        if 'scroll' in only:
            table += scrolled(program, register, os.path.join(home, 'window'), environment, args.pace)
        if 'memory' in only:
            table += memory(program, register, os.path.join(home, 'window'), environment)
        if 'export' in only:
            table += exported(program, register, os.path.join(home, 'window'), environment, max(1, args.rounds // 2))
        show(f'{platform}; milliseconds unless said; load average {os.getloadavg()[0]:.2f} at its end', table)


if __name__ == '__main__':
    main()
