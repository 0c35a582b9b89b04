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

from local_register import make_register, programs_in

# name, search field, text, goal in milliseconds from the last keystroke to the first rows drawn
TYPED = [
    ('holder, 4 characters', 'HolderField', '河数据软', 100),
    ('any text, 北京', 'SearchText', '北京', 300),
]
# A result of about 100,000 rows (95,529 of the million) through the index's runs of one character,
# as 北京 is read: scrolled, held in memory, exported.
LARGE = ('SearchText', '创')
# A result of 100 rows, for the resident set, beside 北京's and the large one.
SMALL = ('NumberPrefixField', '2015SR00123')
MIDDLE = ('SearchText', '北京')
FORMATS = ['xlsx', 'csv', 'txt']


def times(program, register, work, environment, *arguments):
    """The numbers LocalRegisterWindowTimes prints, as floats."""
    os.makedirs(work, exist_ok=True)
    done = subprocess.run([program, register, work, *arguments], env=environment, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f'LocalRegisterWindowTimes {" ".join(arguments)} failed: {done.stderr.strip()}')
    return [float(value) for value in done.stdout.split()]


def typed(program, register, work, environment, rounds, interval):
    print(f'from the last keystroke to the first rows drawn, ms     {"results":>8} {"median":>8} {"largest":>8}  goal')
    for name, field, text, goal in TYPED:
        numbers = times(program, register, work, environment, 'type', field, text, '--rounds', str(rounds),
                        '--interval', str(interval))
        for way, rounds_times in ((f'{name}, its last key', numbers[1::2]),
                                  (f'{name}, typed {interval} ms apart', numbers[2::2])):
            median = statistics.median(rounds_times)
            print(f'  {way:53} {int(numbers[0]):8,} {median:8.1f} {max(rounds_times):8.1f}  <= {goal} '
                  f'{met_text(median <= goal)}')


def scrolled(program, register, work, environment, paces, large):
    print(f'scrolling from the top to the end, ms per page step       {"results":>8} {"median":>8} {"p99":>8} '
          f'{"largest":>8}  goal')
    for pace in paces:
        results, steps, drawn, drawn99, drawn_max, rows, rows99, rows_max, paint, whole = times(
            program, register, work, environment, 'scroll', *large, '--pace', str(pace))
        way = f'{int(steps)} steps {pace} ms apart' if pace else f'{int(steps)} steps, each when drawn'
        print(f'  {way + ", drawn":55} {int(results):8,} {drawn:8.1f} {drawn99:8.1f} {drawn_max:8.1f}  <= 50 '
              f'{met_text(drawn_max <= 50)}')
        print(f'  {way + ", drawn with its rows":55} {int(results):8,} {rows:8.1f} {rows99:8.1f} {rows_max:8.1f}  '
              f'<= 50 {met_text(rows_max <= 50)}')
        print(f'    (largest paint {paint:.1f} ms; the whole scroll {whole / 1000:.1f} s)')


def memory(program, register, work, environment, large):
    print(f'resident set, MB                                        {"results":>8} {"before":>8} {"1st rows":>8} '
          f'{"scrolled":>8} {"largest":>8} {"SQLite":>8} {"largest":>8} {"trimmed":>8}')
    resident = {}
    for field, text in (SMALL, MIDDLE, large):
        results, before, shown, scrolled_through, peak, sqlite, sqlite_peak, trimmed = times(
            program, register, work, environment, 'memory', field, text)
        resident[text] = scrolled_through
        print(f'  {field + " " + text:55} {int(results):8,} {before / 1024:8.1f} {shown / 1024:8.1f} '
              f'{scrolled_through / 1024:8.1f} {peak / 1024:8.1f} {sqlite / 1024:8.1f} {sqlite_peak / 1024:8.1f} '
              f'{trimmed / 1024:8.1f}')
    difference = (resident[large[1]] - resident[SMALL[1]]) / 1024
    print(f'  after scrolling, the large result against 100 rows: {difference:+.1f} MB (goal: a few MB)')


def exported(program, register, work, environment, rounds, large):
    print(f'export through the window, s                            {"results":>8} {"median":>8} {"cpu":>8} '
          f'{"MB":>8}  goal')
    for name in FORMATS:
        numbers = times(program, register, work, environment, 'export', *large, name, '--rounds', str(rounds))
        seconds = statistics.median(value / 1000 for value in numbers[1::3])
        processor = statistics.median(value / 1000 for value in numbers[2::3])
        goal = f'seconds {met_text(seconds < 10)}' if name == 'xlsx' else ''
        print(f'  {name:55} {int(numbers[0]):8,} {seconds:8.1f} {processor:8.1f} {numbers[3] / 1e6:8.1f}  {goal}')


def met_text(met):
    return 'yes' if met else 'NO'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--count', type=int, default=1000000)
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--interval', type=int, default=30, help='milliseconds between typed characters')
    parser.add_argument('--pace', default='40,0',
                        help='milliseconds between scroll steps (a held key repeats every 33-40 ms); 0: each step as '
                             'soon as it is drawn with its rows; a comma-separated list runs each')
    parser.add_argument('--work', default=None)
    parser.add_argument('--platforms', default='offscreen,xcb')
    parser.add_argument('--display', default=None, help='the X display of xcb (Xvfb)')
    parser.add_argument('--only', default='type,scroll,memory,export')
    parser.add_argument('--large', default='='.join(LARGE),
                        help='FIELD=TEXT of the large result that is scrolled, held and exported')
    args = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)
    bench = os.path.join(args.build, 'bench')
    default_work = 'local-register-bench' if args.count == 1000000 else f'local-register-bench-{args.count}'
    work = args.work or os.path.join(args.build, default_work)
    os.makedirs(work, exist_ok=True)
    lines, rows, register = (os.path.join(work, name) for name in ('lines.jsonl', 'rows.tsv', 'register.sqlite3'))
    if not os.path.exists(register):
        make_register(programs_in(bench), args.count, lines, rows, register)
    program = os.path.join(bench, 'LocalRegisterWindowTimes')
    # The window's settings, caches and exports in a folder of the run's own, never the user's.
    home = os.path.abspath(os.path.join(work, 'window-home'))
    runtime = os.path.join(home, 'runtime')
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    only = args.only.split(',')
    large = tuple(args.large.split('=', 1))
    print(f'{os.cpu_count()} cores; {args.count:,} registrations; load average {os.getloadavg()[0]:.2f}')
    for platform in args.platforms.split(','):
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, 'config'),
                           XDG_DATA_HOME=os.path.join(home, 'data'), XDG_CACHE_HOME=os.path.join(home, 'cache'),
                           XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM=platform)
        if platform == 'xcb':
            environment['DISPLAY'] = args.display
        window = os.path.join(home, 'window')
        print(f'== {platform}; load average {os.getloadavg()[0]:.2f} before it')
        if 'type' in only:
            typed(program, register, window, environment, args.rounds, args.interval)
        if 'scroll' in only:
            scrolled(program, register, window, environment, [int(pace) for pace in args.pace.split(',')], large)
        if 'memory' in only:
            memory(program, register, window, environment, large)
        if 'export' in only:
            exported(program, register, window, environment, max(1, args.rounds // 2), large)
        print(f'   load average {os.getloadavg()[0]:.2f} after it', flush=True)


if __name__ == '__main__':
    main()
