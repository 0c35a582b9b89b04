"""The local register side by side with grep -F (bench/local-register).

Generates a synthetic register of --count registrations as JSON lines and as TSV rows
(LocalRegisterLines), imports the JSON lines into a new register (LocalRegisterSearch --import),
then times each search as whole processes writing their results to a file, in alternating rounds:
`tallimar-cli search` in each output format (text, csv, jsonl) and grep -F over the TSV rows (and,
with --python, a Python script running the same search with LIKE over the register's table through
the sqlite3 module). Inside the program the search alone is timed too (LocalRegisterSearch
--rounds). Medians of wall-clock and processor time; the largest resident set of tallimar-cli.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

# name, search arguments (LocalRegisterSearch's; --text is tallimar-cli's positional TEXT), grep -F
# text, LIKE condition and its value
SEARCHES = [
    ('holder, 4 characters', ['--holder', '河数据软'], '河数据软',
     "holder_with_nationality LIKE ?1 OR (holder_with_nationality IS NULL AND cell LIKE ?1)", '%河数据软%'),
    ('any text, 北京', ['--text', '北京'], '北京',
     'cell LIKE ?1 OR full_name LIKE ?1 OR short_name LIKE ?1 OR holder_with_nationality LIKE ?1', '%北京%'),
    ('software, a word', ['--software', '考勤'], '考勤', 'full_name LIKE ?1 OR short_name LIKE ?1', '%考勤%'),
    ('software, 管理系统', ['--software', '管理系统'], '管理系统',
     'full_name LIKE ?1 OR short_name LIKE ?1', '%管理系统%'),
    ('software, a full name', ['--software', '星河考勤管理系统'], '星河考勤管理系统',
     'full_name LIKE ?1 OR short_name LIKE ?1', '%星河考勤管理系统%'),
    ('number prefix', ['--number', '2015SR00123'], '2015SR00123', 'number LIKE ?1', '2015SR00123%'),
    ('number prefix, 2019SR001', ['--number', '2019SR001'], '2019SR001', 'number LIKE ?1', '2019SR001%'),
    ('one registration', ['--number', '2015SR0012345'], '2015SR0012345', 'number LIKE ?1', '2015SR0012345%'),
    ('holder, Latin', ['--holder', 'Northwind'], 'Northwind',
     "holder_with_nationality LIKE ?1 OR (holder_with_nationality IS NULL AND cell LIKE ?1)", '%Northwind%'),
]

FORMATS = ['text', 'csv', 'jsonl']

PYTHON_SEARCH = r'''
import sqlite3, sys
db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)
out = sys.stdout
for row in db.execute('SELECT * FROM registrations WHERE ' + sys.argv[2] + ' ORDER BY number', (sys.argv[3],)):
    out.write('\t'.join('' if value is None else str(value) for value in row) + '\n')
'''


def run(command, output, environment=None):
    """Wall and processor milliseconds and the largest resident set (KB) of one process writing to the file output.
    Not /dev/null: GNU grep stops at the first match when its output goes there."""
    start = time.perf_counter()
    with open(output, 'wb') as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL, env=environment)
        _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f'{command[0]} failed')
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss


def cli_arguments(options):
    """tallimar-cli's arguments for LocalRegisterSearch's: --text T is the positional TEXT."""
    arguments = []
    for option, value in zip(options[::2], options[1::2]):
        arguments += [value] if option == '--text' else [option, value]
    return arguments


def machine():
    with open('/proc/loadavg') as loadavg:
        load = ' '.join(loadavg.read().split()[:3])
    return f'{os.cpu_count()} cores, load average {load}'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--programs', default=None,
                        help='folder of tallimar-cli, LocalRegisterSearch and LocalRegisterLines (default: the build\'s)')
    parser.add_argument('--count', type=int, default=1000000)
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--work', default=None)
    parser.add_argument('--reuse', action='store_true', help='search the register of an earlier run')
    parser.add_argument('--python', action='store_true', help='time Python\'s sqlite3 with LIKE too')
    args = parser.parse_args()
    if args.programs:
        programs = {name: os.path.join(args.programs, name)
                    for name in ('tallimar-cli', 'LocalRegisterSearch', 'LocalRegisterLines')}
    else:
        programs = programs_in(os.path.join(args.build, 'bench'))
    work = args.work or os.path.join(args.build, 'local-register-bench')
    os.makedirs(work, exist_ok=True)
    lines, rows, register = (os.path.join(work, name) for name in ('lines.jsonl', 'rows.tsv', 'register.sqlite3'))

    output = os.path.join(work, 'output')
    print(f'{machine()}; {args.count} registrations')
    if not args.reuse:
        make_register(programs, args.count, lines, rows, register)
        print(machine())

    search_side_by_side(args, programs, register, rows, output, work)
    print(machine())


def programs_in(bench):
    """The programs of a build's bench folder and its tallimar-cli beside it."""
    return {'tallimar-cli': os.path.join(bench, '..', 'cli', 'tallimar-cli'),
            'LocalRegisterSearch': os.path.join(bench, 'LocalRegisterSearch'),
            'LocalRegisterLines': os.path.join(bench, 'LocalRegisterLines')}


def make_register(programs, count, lines, rows, register):
    """Writes the synthetic register's JSON lines and TSV rows, imports the lines into a new register
    at the path register, and prints the import's rate and the sizes. bench/local_register_window.py
    builds its register with this too."""
    start = time.perf_counter()
    subprocess.run([programs['LocalRegisterLines'], str(count), lines, rows], check=True)
    print(f'generated in {time.perf_counter() - start:.1f} s')
    for suffix in ('', '-wal', '-shm'):
        if os.path.exists(register + suffix):
            os.remove(register + suffix)
    start = time.perf_counter()
    subprocess.run([programs['LocalRegisterSearch'], register, '--import', lines], check=True)
    seconds = time.perf_counter() - start
    size = os.path.getsize(register)
    print(f'import {count / seconds:.0f} registrations/s ({seconds:.1f} s); file {size / 1e6:.1f} MB, '
          f'{size / count:.0f} bytes per registration; JSON lines {os.path.getsize(lines) / 1e6:.1f} MB, '
          f'TSV {os.path.getsize(rows) / 1e6:.1f} MB')

def search_side_by_side(args, programs, register, rows, output, work):
    # No test or bench touches the user's own files: tallimar-cli gets a home of its own.
    environment = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, 'config'),
                       XDG_DATA_HOME=os.path.join(work, 'data'), LANG='C.UTF-8')
    print(f'milliseconds, medians of {args.rounds} alternating rounds; inside: the search alone in '
          'LocalRegisterSearch (its JSON lines built, not written); then whole processes writing their results '
          'to a file, wall-clock and processor time (cpu); x: grep -F\'s wall-clock time over ours')
    header = f'{"search":26} {"results":>7} {"inside":>7} {"grep -F":>7} {"cpu":>5}'
    for name in FORMATS:
        header += f' {name:>7} {"cpu":>5} {"x":>5}'
    if args.python:
        header += f' {"Python":>7}'
    print(header + f' {"RSS KB":>7}')
    for name, options, grep_text, condition, value in SEARCHES:
        inside = subprocess.run([programs['LocalRegisterSearch'], register, *options, '--rounds', str(args.rounds)],
                                check=True, capture_output=True, text=True).stdout.split()
        times = {key: [] for key in ['grep', 'python', *FORMATS]}
        memory = 0
        for _ in range(args.rounds):
            for name_of_format in FORMATS:
                command = [programs['tallimar-cli'], 'search', '--register', register, '--format', name_of_format,
                           *cli_arguments(options)]
                elapsed, processor, rss = run(command, output, environment)
                times[name_of_format].append((elapsed, processor))
                memory = max(memory, rss)
            times['grep'].append(run(['grep', '-F', grep_text, rows], output)[:2])
            if args.python:
                times['python'].append(
                    run([sys.executable, '-c', PYTHON_SEARCH, register, condition, value], output)[:2])
        median = {key: (statistics.median(t[0] for t in values), statistics.median(t[1] for t in values))
                  for key, values in times.items() if values}
        grep_ms, grep_cpu = median['grep']
        line = f'{name:26} {inside[0]:>7} {float(inside[1]):7.1f} {grep_ms:7.1f} {grep_cpu:5.0f}'
        for name_of_format in FORMATS:
            ours_ms, ours_cpu = median[name_of_format]
            line += f' {ours_ms:7.1f} {ours_cpu:5.0f} {grep_ms / ours_ms:5.1f}'
        if args.python:
            line += f' {median["python"][0]:7.1f}'
        print(line + f' {memory:7}', flush=True)
    os.remove(output)


if __name__ == '__main__':
    main()
