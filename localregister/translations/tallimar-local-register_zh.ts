<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConsistentRead</name>
    <message>
        <source>The local register %1 was being written by another program while it was read; try again.</source>
        <translation>读取本地登记库 %1 时，另一个程序正在写入它；请再试一次。</translation>
    </message>
</context>
<context>
    <name>FollowedValues</name>
    <message>
        <source>Give the fixed value to follow, such as 2013SR0.</source>
        <translation>请输入要关注的固定值，例如 2013SR0。</translation>
    </message>
    <message>
        <source>%1 is followed already.</source>
        <translation>%1 已在关注列表中。</translation>
    </message>
    <message>
        <source>The first run starts at a running number from 0 to %1, not &apos;%2&apos;.</source>
        <translation>首次运行的起始流水号应为 0 到 %1 之间的数字，而不是“%2”。</translation>
    </message>
    <message>
        <source>%1 (first run from %2)</source>
        <translation>%1（首次从 %2 开始）</translation>
    </message>
</context>
<context>
    <name>FollowedValuesDialog</name>
    <message>
        <source>Followed fixed values</source>
        <translation>关注的固定值</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>删除(&amp;R)</translation>
    </message>
    <message>
        <source>Fi&amp;xed value:</source>
        <translation>固定值(&amp;X)：</translation>
    </message>
    <message>
        <source>First run &amp;from running number:</source>
        <translation>首次运行起始流水号(&amp;F)：</translation>
    </message>
    <message>
        <source>after the last listed number</source>
        <translation>从最后列出的号码之后开始</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>添加(&amp;A)</translation>
    </message>
    <message>
        <source>Fo&amp;llowed by Keep up:</source>
        <translation>“更新”关注的固定值(&amp;L)：</translation>
    </message>
</context>
<context>
    <name>HolderListJournal</name>
    <message>
        <source>%1 is not a journal of a tallimar-cli holder list; remove it or choose another output file.</source>
        <translation>%1 不是 tallimar-cli 名单查询的进度记录；请删除它或另选输出文件。</translation>
    </message>
    <message>
        <source>The journal %1 belongs to another holder list (other names, another --all-pages or --service-base): resume it with those, or remove it to start over.</source>
        <translation>进度记录 %1 属于另一份名单查询（名称、--all-pages 或 --service-base 不同）：请用那些参数续查，或删除它以重新开始。</translation>
    </message>
    <message>
        <source>The journal %1 is damaged at line %2; remove it to start the list over.</source>
        <translation>进度记录 %1 在第 %2 行损坏；请删除它以重新查询名单。</translation>
    </message>
    <message>
        <source>The journal of an unfinished holder list lies beside the output: %1. Continue that list with --resume, or remove the journal to start over.</source>
        <translation>输出文件旁有一份未完成的名单查询的进度记录：%1。请用 --resume 继续该名单，或删除进度记录以重新开始。</translation>
    </message>
    <message>
        <source>The journal&apos;s last line was cut off by an interrupted write; it is dropped and its name is looked up again.</source>
        <translation>进度记录的最后一行因写入中断而不完整；已丢弃该行，并重新查询其名称。</translation>
    </message>
    <message>
        <source>No journal at %1: the list starts at its first name.</source>
        <translation>%1 没有进度记录：从名单的第一个名称开始查询。</translation>
    </message>
</context>
<context>
    <name>HolderPages</name>
    <message>
        <source>result page %1 of the holder lookup of %2</source>
        <translation>著作权人“%2”查询的第 %1 页结果</translation>
    </message>
    <message>
        <source>the reply is not a whole result page of the register.</source>
        <translation>回复不是登记机构完整的结果页。</translation>
    </message>
    <message>
        <source>%1 did not have the expected shape: its detail cells do not line up with its registration numbers, so nothing of it is recorded.</source>
        <translation>%1 的格式与预期不符：其详细信息单元格与登记号对不齐，因此其内容一概不记录。</translation>
    </message>
</context>
<context>
    <name>KeepUpRun</name>
    <message>
        <source>Give each of them the running number of its first run in Followed values…; the other values were followed.</source>
        <translation>请在“关注的固定值…”中为它们各自指定首次运行的流水号；其他固定值已更新。</translation>
    </message>
</context>
<context>
    <name>LocalRegister</name>
    <message>
        <source>%1. Nothing was imported.</source>
        <translation>%1。未导入任何登记。</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the local register %1 (at most %2 minutes)…</source>
        <translation>另一个程序正在写入本地登记库 %1，正在等待它（最多 %2 分钟）…</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>标准输入</translation>
    </message>
</context>
<context>
    <name>LocalRegisterCheck</name>
    <message>
        <source>SQLite&apos;s integrity check: %1</source>
        <translation>SQLite 完整性检查：%1</translation>
    </message>
    <message>
        <source>the text index&apos;s own check: %1</source>
        <translation>文本索引自身的检查：%1</translation>
    </message>
    <message>
        <source>%1 registrations are missing from the text index, so that no search of their texts finds them</source>
        <translation>文本索引中缺少 %1 条登记，搜索其文本时找不到它们</translation>
    </message>
    <message>
        <source>its text index names registrations that are gone</source>
        <translation>其文本索引指向已不存在的登记</translation>
    </message>
</context>
<context>
    <name>LocalRegisterFile</name>
    <message>
        <source>%1 is not a local register: the file is empty. It was left as it is.</source>
        <translation>%1 不是本地登记库：该文件是空的。文件保持原样。</translation>
    </message>
    <message>
        <source>%1 is not a local register: it is no SQLite database. It was left as it is.</source>
        <translation>%1 不是本地登记库：它不是 SQLite 数据库。文件保持原样。</translation>
    </message>
    <message>
        <source>%1 is not a local register: it is an SQLite database of another program. It was left as it is.</source>
        <translation>%1 不是本地登记库：它是其他程序的 SQLite 数据库。文件保持原样。</translation>
    </message>
    <message>
        <source>%1 is not a local register: it is no regular file. It was left as it is.</source>
        <translation>%1 不是本地登记库：它不是普通文件。文件保持原样。</translation>
    </message>
    <message>
        <source>The local register %1 is damaged (%2). It was left as it is.</source>
        <translation>本地登记库 %1 已损坏（%2）。文件保持原样。</translation>
    </message>
    <message>
        <source>The local register %1 is of version %2, newer than this program reads (up to %3). It was left as it is.</source>
        <translation>本地登记库 %1 的版本为 %2，比本程序能读取的版本（最高 %3）更新。文件保持原样。</translation>
    </message>
    <message>
        <source>The local register %1 could not be read: %2</source>
        <translation>无法读取本地登记库 %1：%2</translation>
    </message>
    <message>
        <source>The local register %1 is damaged (its header does not match the file). It was left as it is.</source>
        <translation>本地登记库 %1 已损坏（其文件头与文件本身不符）。文件保持原样。</translation>
    </message>
    <message>
        <source>The local register %1 was not created: %2 is left beside it from an earlier file of that name, whose pages SQLite would take into the new one. Move it away, or delete it if that earlier register is gone.</source>
        <translation>未创建本地登记库 %1：旁边留有同名旧文件的 %2，SQLite 会把其中的页面当作新登记库的内容。请将其移走；如果那个旧登记库已不存在，也可以删除它。</translation>
    </message>
    <message>
        <source>The local register %1 could not be created: the folder %2 could not be made.</source>
        <translation>无法创建本地登记库 %1：无法建立文件夹 %2。</translation>
    </message>
    <message>
        <source>The local register %1 could not be created: %2</source>
        <translation>无法创建本地登记库 %1：%2</translation>
    </message>
    <message>
        <source>%1 is a folder, not a local register.</source>
        <translation>%1 是文件夹，不是本地登记库。</translation>
    </message>
    <message>
        <source>There is no local register at %1.</source>
        <translation>%1 处没有本地登记库。</translation>
    </message>
    <message>
        <source>The local register %1 cannot be written (the file, its folder or its medium is read-only); it can only be searched.</source>
        <translation>本地登记库 %1 无法写入（文件、其所在文件夹或存储介质是只读的）；只能在其中搜索。</translation>
    </message>
    <message>
        <source>The local register %1 could not be used: %2</source>
        <translation>无法使用本地登记库 %1：%2</translation>
    </message>
</context>
<context>
    <name>LocalRegisterWindow</name>
    <message>
        <source>Local register (*.sqlite3);;All files (*)</source>
        <translation>本地登记库 (*.sqlite3);;所有文件 (*)</translation>
    </message>
    <message>
        <source>JSON lines (*.jsonl);;All files (*)</source>
        <translation>JSON 行文件 (*.jsonl);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Tallimar local register</source>
        <translation>Tallimar 本地登记库</translation>
    </message>
    <message>
        <source>Scans into the register</source>
        <translation>扫描到登记库</translation>
    </message>
    <message>
        <source>Registrations</source>
        <translation>登记</translation>
    </message>
    <message>
        <source>Registration details</source>
        <translation>登记详情</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open local register…</source>
        <translation>打开本地登记库(&amp;O)…</translation>
    </message>
    <message>
        <source>Open local register</source>
        <translation>打开本地登记库</translation>
    </message>
    <message>
        <source>&amp;Import JSON lines…</source>
        <translation>导入 JSON 行(&amp;I)…</translation>
    </message>
    <message>
        <source>&amp;Export results</source>
        <translation>导出结果(&amp;E)</translation>
    </message>
    <message>
        <source>Excel &amp;workbook (.xlsx)…</source>
        <translation>Excel 工作簿 (.xlsx)(&amp;W)…</translation>
    </message>
    <message>
        <source>&amp;CSV (.csv)…</source>
        <translation>CSV (.csv)(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Text report (.txt)…</source>
        <translation>文本报告 (.txt)(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>正在查找…</translation>
    </message>
    <message>
        <source>%L1 registrations</source>
        <translation>共 %L1 条</translation>
    </message>
    <message>
        <source>No local register at %1 yet: a scan or an import makes it.</source>
        <translation>%1 处还没有本地登记库：扫描或导入时将创建它。</translation>
    </message>
    <message>
        <source>A scan is running. Stop it after the page in flight and close? It can be resumed later.</source>
        <translation>扫描正在进行。是否在当前页完成后停止扫描并关闭？之后可以继续扫描。</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text report (*.txt)</source>
        <translation>文本报告 (*.txt)</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>导出结果</translation>
    </message>
    <message>
        <source>Exporting to %1…</source>
        <translation>正在导出到 %1…</translation>
    </message>
    <message>
        <source>%L1 registrations exported to %2.</source>
        <translation>已将 %L1 条登记导出到 %2。</translation>
    </message>
    <message>
        <source>Import JSON lines</source>
        <translation>导入 JSON 行</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>正在导入 %1…</translation>
    </message>
    <message>
        <source>Imported: %L1 added, %L2 updated, %L3 unchanged.</source>
        <translation>已导入：新增 %L1 条，更新 %L2 条，未变 %L3 条。</translation>
    </message>
    <message>
        <source>%1 is the last number that %2 forms; the year&apos;s numbers go on with %3.</source>
        <translation>%1 是 %2 所能组成的最后一个号码；本年度的号码由 %3 接续。</translation>
    </message>
    <message>
        <source>Follow %1 from running number 0 in place of %2?</source>
        <translation>是否改为从流水号 0 开始关注 %1，以代替 %2？</translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <source>the quoted field that begins on line %1 has no closing quote.</source>
        <translation>从第 %1 行开始的带引号字段没有结束引号。</translation>
    </message>
    <message>
        <source>the quoted field that begins on line %1 is followed by text before its comma.</source>
        <translation>从第 %1 行开始的带引号字段之后、逗号之前还有文字。</translation>
    </message>
    <message>
        <source>it begins with the byte-order mark of %1 but is not valid %1.</source>
        <translation>它以 %1 的字节顺序标记开头，却不是有效的 %1。</translation>
    </message>
</context>
<context>
    <name>NamesFromFile</name>
    <message>
        <source>Cannot read the list of names %1.</source>
        <translation>无法读取名单 %1。</translation>
    </message>
    <message>
        <source>Cannot read the list of names %1: %2</source>
        <translation>无法读取名单 %1：%2</translation>
    </message>
    <message>
        <source>%1 line %2: %3 repeats the name of line %4; it is looked up once.</source>
        <translation>%1 第 %2 行：%3 与第 %4 行的名称重复；只查询一次。</translation>
    </message>
    <message>
        <source>%1: blank lines skipped: %2.</source>
        <translation>%1：跳过了 %2 个空行。</translation>
    </message>
    <message>
        <source>The list of names %1 lists no name.</source>
        <translation>名单 %1 中没有任何名称。</translation>
    </message>
</context>
<context>
    <name>OutputLock</name>
    <message>
        <source>Another run is writing %1 (it holds %2). Wait until it ends, or choose another output file.</source>
        <translation>另一次运行正在写入 %1（它持有 %2）。请等它结束，或另选输出文件。</translation>
    </message>
</context>
<context>
    <name>PageRecording</name>
    <message>
        <source>The local register could not record the page of %1: %2</source>
        <translation>本地登记库无法记录 %1 的页面：%2</translation>
    </message>
    <message>
        <source>Result page %1 of the holder lookup of %2 is not the register&apos;s whole result page with its cells lined up; it is not recorded in the local register.</source>
        <translation>%2 的著作权人查询的第 %1 页结果页不是单元格对齐的登记机构完整结果页；它未记录到本地登记库。</translation>
    </message>
    <message>
        <source>The local register could not record result page %1 of the holder lookup of %2: %3</source>
        <translation>本地登记库无法记录著作权人“%2”查询的第 %1 页结果：%3</translation>
    </message>
    <message>
        <source>The local register could not answer the lookup of %1: %2</source>
        <translation>本地登记库无法回答 %1 的查询：%2</translation>
    </message>
</context>
<context>
    <name>PatientFetch</name>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2</source>
        <translation>获取 %1 失败：%2</translation>
    </message>
    <message>
        <source>The reply&apos;s body ended before the length its head declared.</source>
        <translation>回复的正文在其头部声明的长度之前就结束了。</translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2; trying again in %3 (retry %4 of %5).</source>
        <translation>获取 %1 失败：%2；%3后重试（第 %4 次，共 %5 次）。</translation>
    </message>
</context>
<context>
    <name>ProxyFailure</name>
    <message>
        <source>The proxy %1 cannot be reached: %2</source>
        <translation>无法连接代理服务器 %1：%2</translation>
    </message>
    <message>
        <source>The proxy %1 refused the request: %2</source>
        <translation>代理服务器 %1 拒绝了请求：%2</translation>
    </message>
</context>
<context>
    <name>ProxyServer</name>
    <message>
        <source>The proxy address %1 cannot be used: %2</source>
        <translation>无法使用代理地址 %1：%2</translation>
    </message>
    <message>
        <source>only http:// proxies can be used.</source>
        <translation>只能使用 http:// 代理。</translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535.</source>
        <translation>端口须是 1 到 65535 之间的数字。</translation>
    </message>
    <message>
        <source>its user name or password holds a control character.</source>
        <translation>其用户名或密码含有控制字符。</translation>
    </message>
    <message>
        <source>its user name holds a &quot;:&quot;.</source>
        <translation>其用户名含有“:”。</translation>
    </message>
    <message>
        <source>it holds a control character.</source>
        <translation>其中含有控制字符。</translation>
    </message>
    <message>
        <source>a proxy address names no path.</source>
        <translation>代理地址不能带路径。</translation>
    </message>
    <message>
        <source>it names no host.</source>
        <translation>其中没有主机名。</translation>
    </message>
</context>
<context>
    <name>RangeScan</name>
    <message>
        <source>The page of %1 is not a result page of the register: it lists nothing here, as in the query window, and is not recorded in the local register.</source>
        <translation>%1 的页面不是登记机构的结果页：与查询窗口一样，此处不列出任何内容，也不记录到本地登记库。</translation>
    </message>
</context>
<context>
    <name>RegisterFollow</name>
    <message>
        <source>The local register has seen no number of %1 listed, so its follow does not know where to start: give its first run a running number.</source>
        <translation>本地登记库中没有 %1 的任何已列出的号码，因此跟进不知从何处开始：请为其首次运行指定一个流水号。</translation>
    </message>
</context>
<context>
    <name>RegistrationChart</name>
    <message>
        <source>Registrations by period</source>
        <translation>按时期的登记数</translation>
    </message>
    <message>
        <source>%1: %L2</source>
        <translation>%1：%L2</translation>
    </message>
    <message>
        <source>No registration dates</source>
        <translation>没有登记日期</translation>
    </message>
    <message>
        <source>%1: %L2 registrations</source>
        <translation>%1：%L2 条登记</translation>
    </message>
</context>
<context>
    <name>RegistrationColumns</name>
    <message>
        <source>Registration number</source>
        <translation>登记号</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>软件全称</translation>
    </message>
    <message>
        <source>Short name</source>
        <translation>软件简称</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本号</translation>
    </message>
    <message>
        <source>Copyright holder</source>
        <translation>著作权人</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>分类号</translation>
    </message>
    <message>
        <source>First published</source>
        <translation>首次发表日期</translation>
    </message>
    <message>
        <source>Registered</source>
        <translation>登记日期</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>首次读到</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>最后读到</translation>
    </message>
</context>
<context>
    <name>RegistrationDetailsText</name>
    <message>
        <source>(nothing listed)</source>
        <translation>（未列出内容）</translation>
    </message>
    <message>
        <source>%1  %2  number %3: %4; %5 registration(s) on the page</source>
        <translation>%1  %2  登记号 %3：%4；该页有 %5 条登记</translation>
    </message>
    <message>
        <source>Listed cell: %1</source>
        <translation>列出项：%1</translation>
    </message>
    <message>
        <source>Lookups of this number:</source>
        <translation>此登记号的查询：</translation>
    </message>
    <message>
        <source>(none: the registration was read from a holder&apos;s pages or imported)</source>
        <translation>（无：此登记来自著作权人的结果页或导入）</translation>
    </message>
</context>
<context>
    <name>RegistrationLines</name>
    <message>
        <source>%1 holds half of a character (a lone \u escape)</source>
        <translation>%1 含有半个字符（单独的 \u 转义）</translation>
    </message>
    <message>
        <source>%1 is neither a text nor null</source>
        <translation>%1 既不是文本，也不是 null</translation>
    </message>
    <message>
        <source>%1 is missing or not a text</source>
        <translation>%1 缺失或不是文本</translation>
    </message>
    <message>
        <source>%1 is not a time in ISO 8601 with its offset from UTC: %2</source>
        <translation>%1 不是带 UTC 偏移的 ISO 8601 时间：%2</translation>
    </message>
    <message>
        <source>no JSON (%1 at byte %2)</source>
        <translation>不是 JSON（第 %2 字节处：%1）</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>不是 JSON 对象</translation>
    </message>
    <message>
        <source>%1 is missing, empty or not a text</source>
        <translation>%1 缺失、为空或不是文本</translation>
    </message>
    <message>
        <source>%1 is later than %2</source>
        <translation>%1 晚于 %2</translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation>长度超过 %1 字节</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1 第 %2 行：%3</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
</context>
<context>
    <name>ScanFiles</name>
    <message>
        <source>%1 is a file of the local register (%2): writing it would replace the register. Choose another output file.</source>
        <translation>%1 是本地登记库的文件（%2）：写入它会替换登记库。请选择其他输出文件。</translation>
    </message>
    <message>
        <source>%1 is the file this run reads (%2): writing it would replace what it reads. Choose another output file.</source>
        <translation>%1 就是本次运行读取的文件（%2）：写入它会替换所读的内容。请另选输出文件。</translation>
    </message>
</context>
<context>
    <name>ScanJournal</name>
    <message>
        <source>%1 is not a journal of a tallimar-cli range scan; remove it or choose another output file.</source>
        <translation>%1 不是 tallimar-cli range 扫描的进度记录；请删除它，或另选输出文件。</translation>
    </message>
    <message>
        <source>The journal %1 belongs to another scan (range %2 %3 %4, --service-base %5): resume it with those arguments, or remove it to start over.</source>
        <translation>进度记录 %1 属于另一次扫描（range %2 %3 %4，--service-base %5）：请用这些参数续查，或删除它以重新开始。</translation>
    </message>
    <message>
        <source>The journal %1 is damaged at line %2; remove it to start the scan over.</source>
        <translation>进度记录 %1 在第 %2 行损坏；请删除它，重新开始扫描。</translation>
    </message>
    <message>
        <source>The journal of an unfinished scan lies beside the output: %1. Continue that scan with --resume, or remove the journal to start over.</source>
        <translation>输出旁边有一次未完成扫描的进度记录：%1。请用 --resume 续查那次扫描，或删除该进度记录以重新开始。</translation>
    </message>
    <message>
        <source>Cannot read the journal %1.</source>
        <translation>无法读取进度记录 %1。</translation>
    </message>
    <message>
        <source>The journal&apos;s last line was cut off by an interrupted write; it is dropped and its page is fetched again.</source>
        <translation>进度记录的最后一行因写入中断而不完整；已舍弃该行，其页面将重新获取。</translation>
    </message>
    <message>
        <source>No journal at %1: the scan starts at its first page.</source>
        <translation>%1 处没有进度记录：扫描从第一页开始。</translation>
    </message>
</context>
<context>
    <name>ScanPanel</name>
    <message>
        <source>Fixed value:</source>
        <translation>固定值：</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>开始：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>结束：</translation>
    </message>
    <message>
        <source>Skip known numbers, trusting lookups of the last</source>
        <translation>跳过已知登记号，信任最近</translation>
    </message>
    <message>
        <source>any number of</source>
        <translation>任意</translation>
    </message>
    <message>
        <source> days</source>
        <translation> 天内的查询</translation>
    </message>
    <message>
        <source>Days of trusted lookups</source>
        <translation>信任的查询天数</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Scan progress</source>
        <translation>扫描进度</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>正在扫描…</translation>
    </message>
    <message>
        <source>%L1 of %L2 pages, %L3 entries kept, %4 taken, %5 left</source>
        <translation>%L2 页中已完成 %L1 页，保留 %L3 条，已用 %4，剩余 %5</translation>
    </message>
    <message>
        <source>Holder whose every result page is read</source>
        <translation>要读取全部结果页的著作权人</translation>
    </message>
    <message>
        <source>Holder:</source>
        <translation>著作权人：</translation>
    </message>
    <message>
        <source>Read every result page</source>
        <translation>读取全部结果页</translation>
    </message>
    <message>
        <source>%L1 result pages of %2 read, %L3 registrations</source>
        <translation>已读取 %2 的 %L1 个结果页，共 %L3 条登记</translation>
    </message>
    <message>
        <source>Lists of names (*.txt *.csv);;All files (*)</source>
        <translation>名单 (*.txt *.csv);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Import name &amp;list…</source>
        <translation>导入名单(&amp;L)…</translation>
    </message>
    <message>
        <source>Import a list of holder names and read every result page of each</source>
        <translation>导入著作权人名单，并读取每个名称的全部结果页</translation>
    </message>
    <message>
        <source>&amp;Keep up</source>
        <translation>更新(&amp;K)</translation>
    </message>
    <message>
        <source>Keep up with the followed fixed values</source>
        <translation>更新所关注的固定值</translation>
    </message>
    <message>
        <source>Followed &amp;values…</source>
        <translation>关注的固定值(&amp;V)…</translation>
    </message>
    <message>
        <source>Edit the followed fixed values</source>
        <translation>编辑关注的固定值</translation>
    </message>
    <message>
        <source>%1 (value %L2 of %L3): %L4 pages read, %5 taken</source>
        <translation>%1（第 %L2 个，共 %L3 个固定值）：已读 %L4 页，用时 %5</translation>
    </message>
    <message>
        <source>Import a list of holder names</source>
        <translation>导入著作权人名单</translation>
    </message>
    <message>
        <source>%1 lists %L2 names (%L3 repeats skipped); every result page of each is read.</source>
        <translation>%1 共有 %L2 个名称（跳过 %L3 个重复）；将读取每个名称的全部结果页。</translation>
    </message>
    <message>
        <source>%1 lists %L2 names; every result page of each is read.</source>
        <translation>%1 共有 %L2 个名称；将读取每个名称的全部结果页。</translation>
    </message>
    <message>
        <source>%L1 of %L2 names looked up, every result page of each</source>
        <translation>已查询 %L1 个名称（共 %L2 个），每个名称的全部结果页</translation>
    </message>
    <message>
        <source>Name %L1 of %L2, %3: result page %L4; %5 taken, %6 left</source>
        <translation>第 %L1 个名称（共 %L2 个），%3：第 %L4 个结果页；用时 %5，剩余 %6</translation>
    </message>
    <message>
        <source>Another window is scanning into the local register. Wait until its scan ends.</source>
        <translation>另一个窗口正在向本地登记库扫描。请等它的扫描结束。</translation>
    </message>
</context>
<context>
    <name>SearchFields</name>
    <message>
        <source>&amp;Search:</source>
        <translation>查找(&amp;S)：</translation>
    </message>
    <message>
        <source>&amp;Holder:</source>
        <translation>著作权人(&amp;H)：</translation>
    </message>
    <message>
        <source>Soft&amp;ware name:</source>
        <translation>软件名称(&amp;W)：</translation>
    </message>
    <message>
        <source>&amp;Number begins with:</source>
        <translation>登记号开头(&amp;N)：</translation>
    </message>
    <message>
        <source>First seen s&amp;ince:</source>
        <translation>首次读到不早于(&amp;I)：</translation>
    </message>
    <message>
        <source>First seen since</source>
        <translation>首次读到不早于</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>显示全部</translation>
    </message>
    <message>
        <source>Show all registrations, not only the update&apos;s new ones</source>
        <translation>显示全部登记，而不仅是本次更新的新登记</translation>
    </message>
    <message>
        <source>New since the update of %1</source>
        <translation>自 %1 的更新以来的新登记</translation>
    </message>
</context>
</TS>
