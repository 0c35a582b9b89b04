"""The local register side by side with grep -F and Python's sqlite3 (bench/local-register).

Generates a synthetic register of --count registrations as JSON lines and as TSV rows
(LocalRegisterLines), imports the JSON lines into a new register (LocalRegisterSearch --import),
then times each search three ways as whole processes, in alternating rounds: LocalRegisterSearch
writing the JSON lines of its results to /dev/null, grep -F over the TSV rows, and a Python script
running the same search with LIKE over the register's table through the sqlite3 module. Inside
the program the search alone is timed too (LocalRegisterSearch --rounds). Medians; the largest
resident set of each program's process.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

# name, LocalRegisterSearch arguments, grep -F text, LIKE condition and its value
SEARCHES = [
    ('holder, 4 characters', ['--holder', '河数据软'], '河数据软',
     "holder_with_nationality LIKE ?1 OR (holder_with_nationality IS NULL AND cell LIKE ?1)", '%河数据软%'),
    ('any text, 北京', ['--text', '北京'], '北京',
     'cell LIKE ?1 OR full_name LIKE ?1 OR short_name LIKE ?1 OR holder_with_nationality LIKE ?1', '%北京%'),
    ('software, a word', ['--software', '考勤'], '考勤', 'full_name LIKE ?1 OR short_name LIKE ?1', '%考勤%'),
    ('software, a full name', ['--software', '星河考勤管理系统'], '星河考勤管理系统',
     'full_name LIKE ?1 OR short_name LIKE ?1', '%星河考勤管理系统%'),
    ('number prefix', ['--number', '2015SR00123'], '2015SR00123', 'number LIKE ?1', '2015SR00123%'),
    ('holder, Latin', ['--holder', 'Northwind'], 'Northwind',
     "holder_with_nationality LIKE ?1 OR (holder_with_nationality IS NULL AND cell LIKE ?1)", '%Northwind%'),
]

PYTHON_SEARCH = r'''
import sqlite3, sys
db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)
out = sys.stdout
for row in db.execute('SELECT * FROM registrations WHERE ' + sys.argv[2] + ' ORDER BY number', (sys.argv[3],)):
    out.write('\t'.join('' if value is None else str(value) for value in row) + '\n')
'''


def run(command, output):
    """Wall and processor milliseconds and the largest resident set (KB) of one process writing to the file output.
    Not /dev/null: GNU grep stops at the first match when its output goes there."""
    start = time.perf_counter()
    with open(output, 'wb') as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f'{command[0]} failed')
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--build', required=True)
    parser.add_argument('--count', type=int, default=1000000)
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--work', default=None)
    parser.add_argument('--reuse', action='store_true', help='search the register of an earlier run')
    args = parser.parse_args()
    bench = os.path.join(args.build, 'bench')
    work = args.work or os.path.join(args.build, 'local-register-bench')
    os.makedirs(work, exist_ok=True)
    lines, rows, register = (os.path.join(work, name) for name in ('lines.jsonl', 'rows.tsv', 'register.sqlite3'))
    search = os.path.join(bench, 'LocalRegisterSearch')

    output = os.path.join(work, 'output')
    print(f'load average {os.getloadavg()[0]:.2f}; {args.count} registrations')
    if args.reuse:
        search_side_by_side(args, search, register, rows, output)
        return
    make_register(bench, args.count, lines, rows, register)
    search_side_by_side(args, search, register, rows, output)


def make_register(bench, count, lines, rows, register):
    """Writes the synthetic register's JSON lines and TSV rows, imports the lines into a new register
    at the path register, and prints the import's rate and the sizes. bench/local_register_window.py
    builds its register with this too."""
    search = os.path.join(bench, 'LocalRegisterSearch')
    subprocess.run([os.path.join(bench, 'LocalRegisterLines'), str(count), lines, rows], check=True)
    for suffix in ('', '-wal', '-shm'):
        if os.path.exists(register + suffix):
            os.remove(register + suffix)
    start = time.perf_counter()
    subprocess.run([search, register, '--import', lines], check=True)
    seconds = time.perf_counter() - start
    size = os.path.getsize(register)
    print(f'import {count / seconds:.0f} registrations/s ({seconds:.1f} s); file {size / 1e6:.1f} MB, '
          f'{size / count:.0f} bytes per registration; JSON lines {os.path.getsize(lines) / 1e6:.1f} MB, '
          f'TSV {os.path.getsize(rows) / 1e6:.1f} MB')


def search_side_by_side(args, search, register, rows, output):
    print('milliseconds, medians; inside: the search alone in LocalRegisterSearch, wall and processor time; '
          'then whole processes writing their results to a file, wall time and processor time (cpu)')
    print(f'{"search":24} {"results":>7} {"inside":>7} {"cpu":>6} {"process":>7} {"cpu":>6} {"grep -F":>7} '
          f'{"cpu":>6} {"Python":>7} {"grep/us":>7} {"RSS KB":>7}')
    for name, options, grep_text, condition, value in SEARCHES:
        inside = subprocess.run([search, register, *options, '--rounds', str(args.rounds)], check=True,
                                capture_output=True, text=True).stdout.split()
        ours, greps, pythons, memory = [], [], [], 0
        for _ in range(args.rounds):
            elapsed, processor, rss = run([search, register, *options], output)
            ours.append((elapsed, processor))
            memory = max(memory, rss)
            greps.append(run(['grep', '-F', grep_text, rows], output)[:2])
            pythons.append(run([sys.executable, '-c', PYTHON_SEARCH, register, condition, value], output)[:2])
        (ours_ms, ours_cpu), (grep_ms, grep_cpu), (python_ms, _) = (
            (statistics.median(t[0] for t in times), statistics.median(t[1] for t in times))
            for times in (ours, greps, pythons))
        print(f'{name:24} {inside[0]:>7} {float(inside[1]):7.1f} {float(inside[3]):6.1f} {ours_ms:7.1f} '
              f'{ours_cpu:6.0f} {grep_ms:7.1f} {grep_cpu:6.0f} {python_ms:7.1f} {grep_ms / ours_ms:7.1f} {memory:7}')
    os.remove(output)

if __name__ == '__main__':
    main()
