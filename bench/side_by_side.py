"""Tallimar against a Python 3 script doing the same work per list page, side by side in one run.

Run through bench/side-by-side, which builds what this needs. The pages come from the register
simulator: a number lookup listing 40 registrations, a number lookup listing one, and a holder
lookup of 40 registrations. Both sides work on the same saved bytes; their results are compared
first, then the two are timed in alternating rounds and the medians are printed with their ratio.
"""

import argparse
import http.client
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

import page_work

NUMBER_LOOKUP = "/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum={}&sql_author=&curPage=1&count=40&sortOrder=&sortLabel="
HOLDER_LOOKUP = "/cpcc/RRegisterAction.do?method=list&no=fck&sql_name=&sql_regnum=&sql_author={}&curPage=1&count=40&sortOrder=&sortLabel="
HOLDER = "香港華訊網絡科技有限公司"

PAGES = {
    # A part of a registration number: the first 40 of 2013SR0000001..2013SR0000099.
    "number40": NUMBER_LOOKUP.format("2013SR00000"),
    "number1": NUMBER_LOOKUP.format("2013SR0060565"),
    "holder": HOLDER_LOOKUP.format(urllib.parse.quote_from_bytes(HOLDER.encode("gbk"))),
}


def fetch_pages(simulator, directory):
    """Saves NAME.body and NAME.headers of every page, fetched from a fresh simulator."""
    process = subprocess.Popen([simulator, "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        ready = process.stdout.readline().strip()
        if not ready.startswith("listening on 127.0.0.1:"):
            raise SystemExit("register-sim did not start: " + ready)
        connection = http.client.HTTPConnection("127.0.0.1", int(ready.rsplit(":", 1)[1]))
        for name, target in PAGES.items():
            connection.request("GET", target)
            reply = connection.getresponse()
            body = reply.read()
            if reply.status != 200:
                raise SystemExit(f"{name}: status {reply.status}")
            with open(os.path.join(directory, name + ".body"), "wb") as out:
                out.write(body)
            with open(os.path.join(directory, name + ".headers"), "w", encoding="latin-1") as out:
                out.writelines(f"{key}: {value}\n" for key, value in reply.getheaders())
        connection.close()
    finally:
        process.terminate()
        process.wait()


def read_page(directory, name):
    with open(os.path.join(directory, name + ".body"), "rb") as page:
        body = page.read()
    content_type = ""
    with open(os.path.join(directory, name + ".headers"), encoding="latin-1") as headers:
        for line in headers:
            key, _, value = line.partition(":")
            if key.strip().lower() == "content-type":
                content_type = value.strip()
    return content_type, body


def script_works(directory):
    number40 = read_page(directory, "number40")
    number1 = read_page(directory, "number1")
    holder = read_page(directory, "holder")
    return {
        "number40": lambda: page_work.number_page_work(*number40),
        "number1": lambda: page_work.number_page_work(*number1),
        "holder": lambda: page_work.holder_page_work(*holder),
    }


def script_results(works):
    lines = ["number40 " + works["number40"](), "number1 " + works["number1"]()]
    lines += ["holder " + line for line in works["holder"]() + [""]]
    return lines


def nanoseconds_per_run(work):
    """The median of five batches of about 20 ms each, after a warm-up that sizes the batches.

    Thread CPU time, as SideBySide measures it: on a shared machine the wall clock also counts the
    time other processes hold the processor.
    """
    runs = 1
    while True:
        start = time.thread_time_ns()
        for _ in range(runs):
            work()
        if time.thread_time_ns() - start >= 20_000_000:
            break
        runs *= 2
    per_run = []
    for _ in range(5):
        start = time.thread_time_ns()
        for _ in range(runs):
            work()
        per_run.append((time.thread_time_ns() - start) / runs)
    return statistics.median(per_run)


def tallimar_round(program, directory):
    output = subprocess.run([program, "--time", directory], check=True, capture_output=True, text=True).stdout
    return {name: float(ns) for name, ns in (line.split() for line in output.splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the build folder with register-sim and SideBySide")
    parser.add_argument("--rounds", type=int, default=7, help="alternating rounds of both sides")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="one more SideBySide in the rounds, for instance an earlier build")
    arguments = parser.parse_args()
    simulator = os.path.join(arguments.build, "tools", "register-sim", "register-sim")
    programs = {"tallimar": os.path.join(arguments.build, "bench", "SideBySide")}
    for also in arguments.also:
        name, _, path = also.partition("=")
        programs[name] = path

    with tempfile.TemporaryDirectory() as directory:
        fetch_pages(simulator, directory)
        works = script_works(directory)
        expected = script_results(works)
        for program in programs.values():
            printed = subprocess.run([program, "--print", directory], check=True, capture_output=True).stdout
            if printed.decode("utf-8").split("\n")[:-1] != expected:
                raise SystemExit(program + " and the script disagree on the results")

        script_times = {name: [] for name in works}
        times = {program: {name: [] for name in works} for program in programs}
        for _ in range(arguments.rounds):
            for program, path in programs.items():
                for name, ns in tallimar_round(path, directory).items():
                    times[program][name].append(ns)
            for name, work in works.items():
                script_times[name].append(nanoseconds_per_run(work))
        sizes = {name: os.path.getsize(os.path.join(directory, name + ".body")) for name in works}

    print(f"load average {os.getloadavg()[0]:.2f}; thread CPU time, medians of {arguments.rounds} alternating rounds")
    print(f"{'page':<10}{'bytes':>8}{'python µs':>12}" + "".join(f"{program + ' µs':>14}{'ratio':>8}" for program in programs))
    for name in works:
        script = statistics.median(script_times[name]) / 1000
        line = f"{name:<10}{sizes[name]:>8}{script:>12.2f}"
        for program in programs:
            ours = statistics.median(times[program][name]) / 1000
            line += f"{ours:>14.2f}{script / ours:>7.1f}x"
        print(line)


if __name__ == "__main__":
    sys.exit(main())
