<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CliOptions</name>
    <message>
        <source>Try &apos;tallimar-cli --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a number of milliseconds, not &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--service-base must be an address such as http://www.ccopyright.com.cn, not &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>range takes FIXED START END.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holder takes one NAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pause %1 is shorter than %2 ms, the least pause between pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pause %1 is longer than a day (%2 ms), the longest pause between pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resume needs the -o FILE of the scan it continues, whose journal lies beside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looks up software-copyright registrations in the public register, as Tallimar&apos;s window does.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  range FIXED START END   scans the registration numbers FIXED + START .. FIXED + END (each
                          running number zero-filled to six characters), one page a second, and
                          writes the entries containing 北京 (with --all, every listed entry)
  holder NAME             writes the report of the holder&apos;s first result page
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -o, --output FILE       write to FILE (replaced safely) instead of standard output; a range
                          scan keeps its journal in FILE.journal until it is complete, and a scan
                          that fails or is interrupted leaves FILE as it was and writes what it
                          kept to FILE.partial; FILE.lock keeps a second run off FILE meanwhile
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --service-base URL      the register&apos;s scheme and host (default: %1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -q, --quiet             no progress on standard error
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -h, --help              this text
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -v, --version           the version
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A start value below zero goes after &quot;--&quot;: tallimar-cli range -o out.txt -- X -5 10.
To write to a device or a pipe, leave out -o and redirect standard output.
Exit status: 0 done, 1 a fetch or file failure, 2 bad usage, 130 interrupted (Ctrl+C),
141 standard output closed by its reader.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--proxy and --no-proxy exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --proxy URL             range, holder: every request through the HTTP proxy at URL
                          (http://[USER:PASSWORD@]HOST[:PORT], port 1080 by default) instead of
                          the system&apos;s (http_proxy and no_proxy; on Windows the user&apos;s proxy
                          settings)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --no-proxy              range, holder: every request straight to the register
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pause %1 names its longer pause first; write the shorter one first, as in 1000-3000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --pause MS              pause after every page, at least 1000 (the default), at most 86400000
                          (a day); LEAST-MOST, such as 1000-3000: a pause drawn anew after
                          every page, uniform between the two
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format must be text, csv, jsonl or xlsx, not &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format xlsx needs -o FILE: a workbook is a file, not a stream.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --format FORMAT         text (default: the window&apos;s export, ANSI code page, CR LF),
                          csv (UTF-8 with BOM), jsonl (UTF-8) or xlsx (an Excel workbook of
                          csv&apos;s columns, every cell text, the header bold and frozen; needs
                          -o FILE); in csv a field that begins with =, +, -, @, TAB or CR gets
                          a leading &apos; so that no spreadsheet runs it as a formula (a script
                          reading the file sees the &apos;)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holder takes one NAME or --names-from FILE, not both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--names-from needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--resume continues a holder lookup of --names-from FILE; one NAME has no journal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  holder --names-from FILE
                          one report of the holder lookups of every name in FILE, one name a
                          line (of a tab-separated line, the first field; of a .csv file, the
                          first column, a header row included), in UTF-8, UTF-16 with its
                          byte-order mark or the ANSI code page; blank lines and repeats are
                          skipped, each registration is written once, and csv and jsonl name
                          the name it came from (查询名称, lookupName)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>                          holder --names-from: continue the list of -o FILE where its journal
                          ends
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>follow takes one FIXED.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given: range, holder, follow, search or register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: range, holder, follow, search or register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a number from %2 to %3, not &apos;%4&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holder takes --new-only and --on-new with --all-pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: tallimar-cli range FIXED START END [options]
       tallimar-cli holder NAME [options]
       tallimar-cli holder --names-from FILE [options]
       tallimar-cli follow FIXED [--from N] [--gap K] [options]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  follow FIXED            scans upward, as range does, from the number after the highest one of
                          FIXED that the local register saw listed (or from --from N), until K
                          numbers in a row list nothing (--gap K, default 100) or the last
                          number FIXED forms (999999); writes what range writes of those pages
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --all                   range, follow: every listed entry, not only those containing 北京
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --resume                range, follow: continue the scan of -o FILE where its journal ends
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --from N                follow: start at running number N (0 to 999999); needed for a FIXED
                          the local register has never seen listed
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --gap K                 follow: end after K numbers in a row list nothing (1 to 999999,
                          default 100); shorter gaps of withdrawn numbers are crossed
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --new-only              range, holder --all-pages, follow: write only the registrations the
                          local register had never recorded before this run
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --on-new COMMAND        range, holder --all-pages, follow: when the run has ended (also when
                          it was interrupted or failed, for what it kept), run COMMAND once with
                          the new registrations as JSON lines (as --format jsonl writes them)
                          on its standard input and their count in TALLIMAR_NEW_COUNT, if there
                          is at least one; its exit status is told on standard error and does
                          not change the run&apos;s. No shell runs COMMAND: it is split into the
                          program and its arguments at blanks, &quot;double quotes&quot; keep blanks in
                          one word and &quot;&quot;&quot; stands for a quote (as QProcess::splitCommand);
                          nothing in it, nor in what the register sent, is expanded. From a
                          POSIX shell, for example:
                          --on-new &apos;curl -sS --data-binary @- https://chat.example/hook&apos;
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>%1 %2</source>
        <comment>one sentence after another</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted: the scan stopped after %1 of %2 pages;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scan stopped after %1 of %2 pages;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entry kept so far is written to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries kept so far are written to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A scan with -o FILE can be resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file itself is written when the scan is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To go on, run the same command again with --resume.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the holder lookup of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted before the holder&apos;s page was fetched; nothing written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted: the scan stopped after %1 pages;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scan stopped after %1 pages;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsistentRead</name>
    <message>
        <source>The local register %1 was being written by another program while it was read; try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>Cannot write to standard output. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard output is closed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FollowCommand</name>
    <message>
        <source>the local register has seen no number of %1 listed by %2, so follow does not know where to start: give the first run its running number with --from N.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the last number that %2 forms; the year&apos;s numbers go on with %3: run follow %3 --from 0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HolderList</name>
    <message>
        <source>result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the register service seems to ignore the page number. The %3 registrations read are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 registrations read are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the holder lookups of the list stopped after %1 of its %2 names; the %3 registrations read so far are written to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A list with -o FILE can be resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file itself is written once every name is looked up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To go on, run the same command again with --resume.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HolderListJournal</name>
    <message>
        <source>%1 is not a journal of a tallimar-cli holder list; remove it or choose another output file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 belongs to another holder list (other names, another --all-pages or --service-base): resume it with those, or remove it to start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 is damaged at line %2; remove it to start the list over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal of an unfinished holder list lies beside the output: %1. Continue that list with --resume, or remove the journal to start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal&apos;s last line was cut off by an interrupted write; it is dropped and its name is looked up again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No journal at %1: the list starts at its first name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HolderPages</name>
    <message>
        <source>result page %1 of the holder lookup of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the holder lookup of %1 stopped after %2 result pages; the %3 registrations read so far are written to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file itself is written once every page is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the register service seems to ignore the page number. The %3 registrations read are written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 registrations read are written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reply is not a whole result page of the register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not have the expected shape: its detail cells do not line up with its registration numbers, so nothing of it is recorded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalRegister</name>
    <message>
        <source>%1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the local register %1 (at most %2 minutes)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalRegisterCheck</name>
    <message>
        <source>SQLite&apos;s integrity check: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text index&apos;s own check: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 registrations are missing from the text index, so that no search of their texts finds them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its text index names registrations that are gone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalRegisterFile</name>
    <message>
        <source>%1 is not a local register: the file is empty. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a local register: it is no SQLite database. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a local register: it is an SQLite database of another program. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a local register: it is no regular file. It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 is damaged (%2). It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 is of version %2, newer than this program reads (up to %3). It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 is damaged (its header does not match the file). It was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 could not be created: the folder %2 could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 could not be created: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder, not a local register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no local register at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 cannot be written (the file, its folder or its medium is read-only); it can only be searched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 could not be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 was not created: %2 is left beside it from an earlier file of that name, whose pages SQLite would take into the new one. Move it away, or delete it if that earlier register is gone.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <source>the quoted field that begins on line %1 has no closing quote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the quoted field that begins on line %1 is followed by text before its comma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it begins with the byte-order mark of %1 but is not valid %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NamesFromFile</name>
    <message>
        <source>Cannot read the list of names %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the list of names %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 line %2: %3 repeats the name of line %4; it is looked up once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: blank lines skipped: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of names %1 lists no name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnNewCommand</name>
    <message>
        <source>--on-new: %1 ended abnormally; the run&apos;s files are as they were written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--on-new: %1 exited with status %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--on-new needs a program to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--on-new: %1 could not be started: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--on-new: %1 did not end within %2 minutes and was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputLock</name>
    <message>
        <source>Another run is writing %1 (it holds %2). Wait until it ends, or choose another output file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputTarget</name>
    <message>
        <source>leave out -o and redirect standard output instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output name %1 is a device name (CON, NUL, COM1 and the like), not a file name: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output %1 is a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output %1 cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output %1 is a device or a pipe, not a file: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageRecording</name>
    <message>
        <source>The local register could not record the page of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register could not record result page %1 of the holder lookup of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register could not answer the lookup of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result page %1 of the holder lookup of %2 is not the register&apos;s whole result page with its cells lined up; it is not recorded in the local register.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatientFetch</name>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2; trying again in %3 (retry %4 of %5).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply&apos;s body ended before the length its head declared.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProxyFailure</name>
    <message>
        <source>The proxy %1 cannot be reached: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The proxy %1 refused the request: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProxyServer</name>
    <message>
        <source>The proxy address %1 cannot be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only http:// proxies can be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its user name or password holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its user name holds a &quot;:&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a proxy address names no path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names no host.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RangeScan</name>
    <message>
        <source>The page of %1 is not a result page of the register: it lists nothing here, as in the query window, and is not recorded in the local register.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterCommand</name>
    <message>
        <source>Local register: %1 (none yet: the first range or holder run creates it)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local register: %1
Registrations: %2
Lookups: %3
Last written: %4
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 registrations of %2 imported into the local register %3.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 index rows checked…
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 is whole (%2 index rows checked).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local register %1 is damaged:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterFollow</name>
    <message>
        <source>The local register has seen no number of %1 listed, so its follow does not know where to start: give its first run a running number.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterOptions</name>
    <message>
        <source>--known-within takes a number of days from 0 to %1, not &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--seen-since takes an ISO 8601 date such as 2024-05-01 or 2024-05-01T08:30:00Z, not &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--register needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search takes at most one TEXT; put a text with blanks in quotation marks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--register and --no-register exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-register leaves out the local register, which this command needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--known-within goes with --skip-known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>register takes nothing, import FILE or check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
The local register keeps every registration that range and holder read, in an SQLite file:
       tallimar-cli search [TEXT] [options]
       tallimar-cli register [import FILE | check]

  search [TEXT]           writes the registrations of the local register that contain TEXT in any
                          recorded text and meet the criteria given, in registration-number
                          order, without any request to the register; --format text (the holder
                          report), csv (with the listed entry, first and last seen) or jsonl
  register                tells where the local register is, how many registrations and lookups
                          it holds and when it was last written
  register import FILE    adds the registrations of a file of JSON lines as search --format jsonl
                          writes them (FILE - reads standard input); a bad line is reported with
                          its number, and nothing is imported
  register check          runs SQLite&apos;s integrity checks over the local register and its text
                          index and says what is wrong, if anything
The JSON lines hold the registrations alone: the lookups and their service bases are not in them,
so search --format jsonl and register import move registrations only.

Local register options:
  --register FILE         the local register to keep and search; by default
                          %1
  --no-register           keep nothing of this run
  --skip-known            range: answer the numbers whose lookup the local register holds from
                          the same service base from it, without a request or a pause
  --known-within DAYS     with --skip-known: trust only lookups of the last DAYS days
  --all-pages             holder: read every result page, not only the first, with the pause
                          between pages (at most 500 pages)
  --holder TEXT           search: a part of the holder (or of the listed entry)
  --software TEXT         search: a part of the software&apos;s full or short name
  --number PREFIX         search: the start of the registration number (A to Z in either
                          case, as in every text)
  --seen-since DATE       search: first seen on or after DATE (ISO 8601: 2024-05-01 from the
                          start of that day, or 2024-05-01T08:30:00Z or +08:00)
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationLines</name>
    <message>
        <source>%1 is neither a text nor null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing or not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a time in ISO 8601 with its offset from UTC: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no JSON (%1 at byte %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing, empty or not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is later than %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds half of a character (a lone \u escape)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanFiles</name>
    <message>
        <source>%1 is a file of the local register (%2): writing it would replace the register. Choose another output file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the file this run reads (%2): writing it would replace what it reads. Choose another output file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanJournal</name>
    <message>
        <source>%1 is not a journal of a tallimar-cli range scan; remove it or choose another output file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 belongs to another scan (range %2 %3 %4, --service-base %5): resume it with those arguments, or remove it to start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 is damaged at line %2; remove it to start the scan over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal of an unfinished scan lies beside the output: %1. Continue that scan with --resume, or remove the journal to start over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the journal %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal&apos;s last line was cut off by an interrupted write; it is dropped and its page is fetched again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No journal at %1: the scan starts at its first page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanProgress</name>
    <message>
        <source>page %1/%2 (%3%), %4 kept, %5 elapsed, %6 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1, %2 kept, %3 elapsed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>stopped at once; the journal keeps every finished page. To go on, run the same command again with --resume.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
