<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConsistentRead</name>
    <message>
        <source>The local register %1 was being written by another program while it was read; try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FollowedValues</name>
    <message>
        <source>Give the fixed value to follow, such as 2013SR0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is followed already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first run starts at a running number from 0 to %1, not &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (first run from %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FollowedValuesDialog</name>
    <message>
        <source>Followed fixed values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;xed value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First run &amp;from running number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>after the last listed number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fo&amp;llowed by Keep up:</source>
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
        <source>the reply is not a whole result page of the register.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not have the expected shape: its detail cells do not line up with its registration numbers, so nothing of it is recorded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeepUpRun</name>
    <message>
        <source>Give each of them the running number of its first run in Followed values…; the other values were followed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalRegister</name>
    <message>
        <source>%1. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the local register %1 (at most %2 minutes)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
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
        <source>The local register %1 was not created: %2 is left beside it from an earlier file of that name, whose pages SQLite would take into the new one. Move it away, or delete it if that earlier register is gone.</source>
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
</context>
<context>
    <name>LocalRegisterWindow</name>
    <message>
        <source>Local register (*.sqlite3);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON lines (*.jsonl);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallimar local register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scans into the register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open local register…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open local register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import JSON lines…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel &amp;workbook (.xlsx)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CSV (.csv)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text report (.txt)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 registrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No local register at %1 yet: a scan or an import makes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A scan is running. Stop it after the page in flight and close? It can be resumed later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text report (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting to %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 registrations exported to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import JSON lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported: %L1 added, %L2 updated, %L3 unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the last number that %2 forms; the year&apos;s numbers go on with %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow %1 from running number 0 in place of %2?</source>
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
    <name>OutputLock</name>
    <message>
        <source>Another run is writing %1 (it holds %2). Wait until it ends, or choose another output file.</source>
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
        <source>Result page %1 of the holder lookup of %2 is not the register&apos;s whole result page with its cells lined up; it is not recorded in the local register.</source>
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
        <source>The reply&apos;s body ended before the length its head declared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2; trying again in %3 (retry %4 of %5).</source>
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
    <name>RegisterFollow</name>
    <message>
        <source>The local register has seen no number of %1 listed, so its follow does not know where to start: give its first run a running number.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationChart</name>
    <message>
        <source>Registrations by period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No registration dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %L2 registrations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationColumns</name>
    <message>
        <source>Registration number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright holder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First published</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationDetailsText</name>
    <message>
        <source>(nothing listed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  %2  number %3: %4; %5 registration(s) on the page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listed cell: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookups of this number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none: the registration was read from a holder&apos;s pages or imported)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationLines</name>
    <message>
        <source>%1 holds half of a character (a lone \u escape)</source>
        <translation type="unfinished"></translation>
    </message>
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
    <name>ScanPanel</name>
    <message>
        <source>Fixed value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip known numbers, trusting lookups of the last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any number of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days of trusted lookups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 of %L2 pages, %L3 entries kept, %4 taken, %5 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holder whose every result page is read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every result page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 result pages of %2 read, %L3 registrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists of names (*.txt *.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import name &amp;list…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a list of holder names and read every result page of each</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep up with the followed fixed values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Followed &amp;values…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the followed fixed values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (value %L2 of %L3): %L4 pages read, %5 taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a list of holder names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lists %L2 names (%L3 repeats skipped); every result page of each is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lists %L2 names; every result page of each is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 of %L2 names looked up, every result page of each</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name %L1 of %L2, %3: result page %L4; %5 taken, %6 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another window is scanning into the local register. Wait until its scan ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchFields</name>
    <message>
        <source>&amp;Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Holder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft&amp;ware name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Number begins with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First seen s&amp;ince:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First seen since</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all registrations, not only the update&apos;s new ones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New since the update of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
