<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CliOptions</name>
    <message>
        <source>Try &apos;tallimar-cli --help&apos;.</source>
        <translation>请运行 &apos;tallimar-cli --help&apos; 查看用法。</translation>
    </message>
    <message>
        <source>%1 takes a number of milliseconds, not &apos;%2&apos;.</source>
        <translation>%1 需要一个毫秒数，不能是 &apos;%2&apos;。</translation>
    </message>
    <message>
        <source>--service-base must be an address such as http://www.ccopyright.com.cn, not &apos;%1&apos;.</source>
        <translation>--service-base 须是形如 http://www.ccopyright.com.cn 的地址，不能是 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>range takes FIXED START END.</source>
        <translation>range 需要 FIXED START END 三个参数。</translation>
    </message>
    <message>
        <source>holder takes one NAME.</source>
        <translation>holder 需要一个 NAME 参数。</translation>
    </message>
    <message>
        <source>--pause %1 is shorter than %2 ms, the least pause between pages.</source>
        <translation>--pause %1 短于页间的最短停顿 %2 毫秒。</translation>
    </message>
    <message>
        <source>--pause %1 is longer than a day (%2 ms), the longest pause between pages.</source>
        <translation>--pause %1 超过一天（%2 毫秒），即页间的最长停顿。</translation>
    </message>
    <message>
        <source>--resume needs the -o FILE of the scan it continues, whose journal lies beside it.</source>
        <translation>--resume 需要所续扫描的 -o FILE，其进度记录就在该文件旁边。</translation>
    </message>
    <message>
        <source>-o needs a file name.</source>
        <translation>-o 需要一个文件名。</translation>
    </message>
    <message>
        <source>Looks up software-copyright registrations in the public register, as Tallimar&apos;s window does.
</source>
        <translation>在公开的登记系统中查询软件著作权登记，查法与 Tallimar 的窗口相同。
</translation>
    </message>
    <message>
        <source>  range FIXED START END   scans the registration numbers FIXED + START .. FIXED + END (each
                          running number zero-filled to six characters), one page a second, and
                          writes the entries containing 北京 (with --all, every listed entry)
  holder NAME             writes the report of the holder&apos;s first result page
</source>
        <translation>  range FIXED START END   扫描登记号 FIXED + START .. FIXED + END（流水号补零到六位），每秒
                          一页，写出含“北京”的条目（加 --all 则写出列出的每个条目）
  holder NAME             写出该著作权人第一页查询结果的报告
</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>选项：
</translation>
    </message>
    <message>
        <source>  -o, --output FILE       write to FILE (replaced safely) instead of standard output; a range
                          scan keeps its journal in FILE.journal until it is complete, and a scan
                          that fails or is interrupted leaves FILE as it was and writes what it
                          kept to FILE.partial; FILE.lock keeps a second run off FILE meanwhile
</source>
        <translation>  -o, --output FILE       写入 FILE（安全替换），而不是标准输出；range 扫描完成之前，进度记录
                          保存在 FILE.journal；扫描失败或被中断时 FILE 保持原样，已保留的内容
                          写入 FILE.partial；运行期间 FILE.lock 阻止另一次运行写入 FILE
</translation>
    </message>
    <message>
        <source>  --service-base URL      the register&apos;s scheme and host (default: %1)
</source>
        <translation>  --service-base URL      登记系统的协议和主机（默认：%1）
</translation>
    </message>
    <message>
        <source>  -q, --quiet             no progress on standard error
</source>
        <translation>  -q, --quiet             不在标准错误上显示进度
</translation>
    </message>
    <message>
        <source>  -h, --help              this text
</source>
        <translation>  -h, --help              显示本说明
</translation>
    </message>
    <message>
        <source>  -v, --version           the version
</source>
        <translation>  -v, --version           显示版本
</translation>
    </message>
    <message>
        <source>A start value below zero goes after &quot;--&quot;: tallimar-cli range -o out.txt -- X -5 10.
To write to a device or a pipe, leave out -o and redirect standard output.
Exit status: 0 done, 1 a fetch or file failure, 2 bad usage, 130 interrupted (Ctrl+C),
141 standard output closed by its reader.
</source>
        <translation>小于零的起始值放在 &quot;--&quot; 之后，例如：tallimar-cli range -o out.txt -- X -5 10
要写到设备或管道，请不用 -o，改为重定向标准输出。
退出状态：0 完成，1 获取失败或文件失败，2 用法错误，130 被中断（Ctrl+C），
141 标准输出被读取方关闭。
</translation>
    </message>
    <message>
        <source>--proxy and --no-proxy exclude each other.</source>
        <translation>--proxy 与 --no-proxy 不能同时使用。</translation>
    </message>
    <message>
        <source>  --proxy URL             range, holder: every request through the HTTP proxy at URL
                          (http://[USER:PASSWORD@]HOST[:PORT], port 1080 by default) instead of
                          the system&apos;s (http_proxy and no_proxy; on Windows the user&apos;s proxy
                          settings)
</source>
        <translation>  --proxy URL             range、holder：每个请求都经 URL 处的 HTTP 代理发出
                          （http://[用户名:密码@]主机[:端口]，默认端口 1080），不用系统的代理
                          （http_proxy 与 no_proxy；Windows 上为用户的代理设置）
</translation>
    </message>
    <message>
        <source>  --no-proxy              range, holder: every request straight to the register
</source>
        <translation>  --no-proxy              range、holder：每个请求都直接发往登记系统
</translation>
    </message>
    <message>
        <source>--pause %1 names its longer pause first; write the shorter one first, as in 1000-3000.</source>
        <translation>--pause %1 把较长的停顿写在了前面；请先写较短的，例如 1000-3000。</translation>
    </message>
    <message>
        <source>  --pause MS              pause after every page, at least 1000 (the default), at most 86400000
                          (a day); LEAST-MOST, such as 1000-3000: a pause drawn anew after
                          every page, uniform between the two
</source>
        <translation>  --pause MS              每页之后停顿的毫秒数，至少 1000（默认），至多 86400000（一天）；
                          写成 最短-最长（例如 1000-3000）时，每页之后在两者之间均匀地随机取值
</translation>
    </message>
    <message>
        <source>--format must be text, csv, jsonl or xlsx, not &apos;%1&apos;.</source>
        <translation>--format 只能是 text、csv、jsonl 或 xlsx，不能是 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>--format xlsx needs -o FILE: a workbook is a file, not a stream.</source>
        <translation>--format xlsx 需要 -o FILE：工作簿是文件，不是数据流。</translation>
    </message>
    <message>
        <source>  --format FORMAT         text (default: the window&apos;s export, ANSI code page, CR LF),
                          csv (UTF-8 with BOM), jsonl (UTF-8) or xlsx (an Excel workbook of
                          csv&apos;s columns, every cell text, the header bold and frozen; needs
                          -o FILE); in csv a field that begins with =, +, -, @, TAB or CR gets
                          a leading &apos; so that no spreadsheet runs it as a formula (a script
                          reading the file sees the &apos;)
</source>
        <translation>  --format FORMAT         text（默认：与窗口的导出相同，ANSI 代码页，CR LF）、
                          csv（带 BOM 的 UTF-8）、jsonl（UTF-8）或 xlsx（Excel 工作簿，列与
                          csv 相同，每个单元格都是文本，标题行加粗并冻结；需要 -o FILE）；
                          csv 中以 =、+、-、@、TAB 或 CR 开头的字段前加 &apos;，以免电子表格把它
                          当作公式执行（读取文件的脚本会看到这个 &apos;）
</translation>
    </message>
    <message>
        <source>holder takes one NAME or --names-from FILE, not both.</source>
        <translation>holder 接受一个 NAME 或 --names-from FILE，不能两者都给。</translation>
    </message>
    <message>
        <source>--names-from needs a file name.</source>
        <translation>--names-from 需要一个文件名。</translation>
    </message>
    <message>
        <source>--resume continues a holder lookup of --names-from FILE; one NAME has no journal.</source>
        <translation>--resume 续查的是 --names-from FILE 的著作权人查询；单个 NAME 没有进度记录。</translation>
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
        <translation>  holder --names-from FILE
                          对 FILE 中的每个名称做著作权人查询，写成一份报告；每行一个名称（以制表
                          符分隔的行取第一个字段；.csv 文件取第一列，标题行也算名称），编码为
                          UTF-8、带字节顺序标记的 UTF-16 或 ANSI 代码页；跳过空行和重复的名称，
                          每个登记只写一次，csv 和 jsonl 注明它来自哪个名称（查询名称、lookupName）
</translation>
    </message>
    <message>
        <source>                          holder --names-from: continue the list of -o FILE where its journal
                          ends
</source>
        <translation>                          holder --names-from：从进度记录的末尾续查 -o FILE 的名单
</translation>
    </message>
    <message>
        <source>follow takes one FIXED.</source>
        <translation>follow 需要一个 FIXED 参数。</translation>
    </message>
    <message>
        <source>no command given: range, holder, follow, search or register.</source>
        <translation>未给出命令：请用 range、holder、follow、search 或 register。</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: range, holder, follow, search or register.</source>
        <translation>未知命令 &apos;%1&apos;：请用 range、holder、follow、search 或 register。</translation>
    </message>
    <message>
        <source>%1 takes a number from %2 to %3, not &apos;%4&apos;.</source>
        <translation>%1 需要 %2 到 %3 之间的数字，而不是 &apos;%4&apos;。</translation>
    </message>
    <message>
        <source>holder takes --new-only and --on-new with --all-pages.</source>
        <translation>holder 只有与 --all-pages 一起才接受 --new-only 和 --on-new。</translation>
    </message>
    <message>
        <source>Usage: tallimar-cli range FIXED START END [options]
       tallimar-cli holder NAME [options]
       tallimar-cli holder --names-from FILE [options]
       tallimar-cli follow FIXED [--from N] [--gap K] [options]
</source>
        <translation>用法：tallimar-cli range FIXED START END [选项]
      tallimar-cli holder NAME [选项]
      tallimar-cli holder --names-from FILE [选项]
      tallimar-cli follow FIXED [--from N] [--gap K] [选项]
</translation>
    </message>
    <message>
        <source>  follow FIXED            scans upward, as range does, from the number after the highest one of
                          FIXED that the local register saw listed (or from --from N), until K
                          numbers in a row list nothing (--gap K, default 100) or the last
                          number FIXED forms (999999); writes what range writes of those pages
</source>
        <translation>  follow FIXED            像 range 一样向上扫描：从本地登记库见过列出的 FIXED 最高号码的下一个
                          号码开始（或从 --from N 开始），直到连续 K 个号码没有列出任何内容
                          （--gap K，默认 100），或到 FIXED 能组成的最后一个号码（999999）；
                          写出 range 对这些页会写出的内容
</translation>
    </message>
    <message>
        <source>  --all                   range, follow: every listed entry, not only those containing 北京
</source>
        <translation>  --all                   range、follow：写出列出的每个条目，而不只是含“北京”的条目
</translation>
    </message>
    <message>
        <source>  --resume                range, follow: continue the scan of -o FILE where its journal ends
</source>
        <translation>  --resume                range、follow：从进度记录的末尾续查 -o FILE 的扫描
</translation>
    </message>
    <message>
        <source>  --from N                follow: start at running number N (0 to 999999); needed for a FIXED
                          the local register has never seen listed
</source>
        <translation>  --from N                follow：从流水号 N（0 到 999999）开始；本地登记库从未见过列出的
                          FIXED 必须给出
</translation>
    </message>
    <message>
        <source>  --gap K                 follow: end after K numbers in a row list nothing (1 to 999999,
                          default 100); shorter gaps of withdrawn numbers are crossed
</source>
        <translation>  --gap K                 follow：连续 K 个号码没有列出任何内容时结束（1 到 999999，默认
                          100）；撤销的号码留下的较短空缺会被越过
</translation>
    </message>
    <message>
        <source>  --new-only              range, holder --all-pages, follow: write only the registrations the
                          local register had never recorded before this run
</source>
        <translation>  --new-only              range、holder --all-pages、follow：只写出本次运行之前本地登记库
                          从未记录过的登记
</translation>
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
        <translation>  --on-new COMMAND        range、holder --all-pages、follow：运行结束后（被中断或失败时也会，
                          针对已保留的内容），若有至少一条新登记，运行 COMMAND 一次：新登记以
                          JSON 行（与 --format jsonl 写出的相同）送入其标准输入，条数放在
                          TALLIMAR_NEW_COUNT 中；其退出状态写到标准错误，不改变本次运行的
                          退出状态。COMMAND 不经过 shell：它在空白处拆分为程序和参数，
                          &quot;双引号&quot; 使空白留在一个词内，&quot;&quot;&quot; 表示一个引号（同
                          QProcess::splitCommand）；其中的内容以及登记系统发来的内容都不会被
                          展开。例如在 POSIX shell 中：
                          --on-new &apos;curl -sS --data-binary @- https://chat.example/hook&apos;
</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>%1 %2</source>
        <comment>one sentence after another</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>标准输出</translation>
    </message>
    <message>
        <source>interrupted: the scan stopped after %1 of %2 pages;</source>
        <translation>已中断：扫描在第 %1 页（共 %2 页）后停止；</translation>
    </message>
    <message>
        <source>the scan stopped after %1 of %2 pages;</source>
        <translation>扫描在第 %1 页（共 %2 页）后停止；</translation>
    </message>
    <message>
        <source>%1 entry kept so far is written to %2.</source>
        <translation>目前保留的 %1 个条目已写入 %2。</translation>
    </message>
    <message>
        <source>%1 entries kept so far are written to %2.</source>
        <translation>目前保留的 %1 个条目已写入 %2。</translation>
    </message>
    <message>
        <source>A scan with -o FILE can be resumed.</source>
        <translation>使用 -o FILE 的扫描才能续查。</translation>
    </message>
    <message>
        <source>The output file itself is written when the scan is complete.</source>
        <translation>输出文件本身在扫描完成时才写入。</translation>
    </message>
    <message>
        <source>To go on, run the same command again with --resume.</source>
        <translation>加 --resume 再次运行同一命令即可继续。</translation>
    </message>
    <message>
        <source>the holder lookup of %1</source>
        <translation>著作权人“%1”的查询结果</translation>
    </message>
    <message>
        <source>interrupted before the holder&apos;s page was fetched; nothing written.</source>
        <translation>已中断：尚未获取著作权人的查询结果，没有写出任何内容。</translation>
    </message>
    <message>
        <source>interrupted: the scan stopped after %1 pages;</source>
        <translation>已中断：扫描在第 %1 页后停止；</translation>
    </message>
    <message>
        <source>the scan stopped after %1 pages;</source>
        <translation>扫描在第 %1 页后停止；</translation>
    </message>
</context>
<context>
    <name>ConsistentRead</name>
    <message>
        <source>The local register %1 was being written by another program while it was read; try again.</source>
        <translation>读取本地登记库 %1 时，另一个程序正在写入它；请再试一次。</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>Cannot write to standard output. %1</source>
        <translation>无法写入标准输出。%1</translation>
    </message>
    <message>
        <source>Standard output is closed.</source>
        <translation>标准输出已关闭。</translation>
    </message>
</context>
<context>
    <name>FollowCommand</name>
    <message>
        <source>the local register has seen no number of %1 listed by %2, so follow does not know where to start: give the first run its running number with --from N.</source>
        <translation>本地登记库没有见过 %2 列出的任何 %1 号码，follow 不知道从哪里开始：请用 --from N 给出首次运行的流水号。</translation>
    </message>
    <message>
        <source>%1 is the last number that %2 forms; the year&apos;s numbers go on with %3: run follow %3 --from 0.</source>
        <translation>%1 是 %2 能组成的最后一个号码；当年的号码由 %3 接续：请运行 follow %3 --from 0。</translation>
    </message>
</context>
<context>
    <name>HolderList</name>
    <message>
        <source>result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the register service seems to ignore the page number. The %3 registrations read are kept.</source>
        <translation>著作权人 %2 的查询结果第 %1 页只列出了前几页的登记：登记系统似乎不理会页码。已读到的 %3 个登记予以保留。</translation>
    </message>
    <message>
        <source>the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 registrations read are kept.</source>
        <translation>著作权人 %1 的查询在 %2 页结果后停止，这是 --all-pages 读取的最多页数。已读到的 %3 个登记予以保留。</translation>
    </message>
    <message>
        <source>the holder lookups of the list stopped after %1 of its %2 names; the %3 registrations read so far are written to %4.</source>
        <translation>名单的著作权人查询在 %2 个名称中的第 %1 个之后停止；目前读到的 %3 个登记已写入 %4。</translation>
    </message>
    <message>
        <source>A list with -o FILE can be resumed.</source>
        <translation>带 -o FILE 的名单查询可以续查。</translation>
    </message>
    <message>
        <source>The output file itself is written once every name is looked up.</source>
        <translation>输出文件本身在查完每个名称后才写入。</translation>
    </message>
    <message>
        <source>To go on, run the same command again with --resume.</source>
        <translation>加 --resume 再次运行同一命令即可继续。</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>已中断：%1</translation>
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
        <source>the holder lookup of %1 stopped after %2 result pages; the %3 registrations read so far are written to %4.</source>
        <translation>著作权人“%1”的查询在第 %2 页结果后停止；已读取的 %3 条登记写入 %4。</translation>
    </message>
    <message>
        <source>The output file itself is written once every page is read.</source>
        <translation>输出文件本身要在读完全部页面后才写出。</translation>
    </message>
    <message>
        <source>result page %1 of the holder lookup of %2 lists only registrations of the pages before it: the register service seems to ignore the page number. The %3 registrations read are written.</source>
        <translation>著作权人“%2”查询的第 %1 页结果只列出前面各页已有的登记：登记服务似乎不理会页码。已写出读取到的 %3 条登记。</translation>
    </message>
    <message>
        <source>the holder lookup of %1 stopped after %2 result pages, the most that --all-pages reads. The %3 registrations read are written.</source>
        <translation>著作权人“%1”的查询在第 %2 页结果后停止，这是 --all-pages 读取的上限。已写出读取到的 %3 条登记。</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>已中断：%1</translation>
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
    <name>LocalRegister</name>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1. Nothing was imported.</source>
        <translation>%1。未导入任何登记。</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the local register %1 (at most %2 minutes)…</source>
        <translation>另一个程序正在写入本地登记库 %1，正在等待它（最多 %2 分钟）…</translation>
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
    <message>
        <source>The local register %1 was not created: %2 is left beside it from an earlier file of that name, whose pages SQLite would take into the new one. Move it away, or delete it if that earlier register is gone.</source>
        <translation>未创建本地登记库 %1：旁边留有同名旧文件的 %2，SQLite 会把其中的页面当作新登记库的内容。请将其移走；如果那个旧登记库已不存在，也可以删除它。</translation>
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
    <name>OnNewCommand</name>
    <message>
        <source>--on-new: %1 ended abnormally; the run&apos;s files are as they were written.</source>
        <translation>--on-new：%1 异常结束；本次运行的文件已照常写好。</translation>
    </message>
    <message>
        <source>--on-new: %1 exited with status %2.</source>
        <translation>--on-new：%1 已结束，退出状态为 %2。</translation>
    </message>
    <message>
        <source>--on-new needs a program to run.</source>
        <translation>--on-new 需要一个要运行的程序。</translation>
    </message>
    <message>
        <source>--on-new: %1 could not be started: %2</source>
        <translation>--on-new：无法启动 %1：%2</translation>
    </message>
    <message>
        <source>--on-new: %1 did not end within %2 minutes and was stopped.</source>
        <translation>--on-new：%1 在 %2 分钟内未结束，已被终止。</translation>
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
    <name>OutputTarget</name>
    <message>
        <source>leave out -o and redirect standard output instead.</source>
        <translation>请不用 -o，改为重定向标准输出。</translation>
    </message>
    <message>
        <source>The output name %1 is a device name (CON, NUL, COM1 and the like), not a file name: %2</source>
        <translation>输出名 %1 是设备名（CON、NUL、COM1 之类），不是文件名：%2</translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation>输出文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>The output %1 is a folder.</source>
        <translation>输出 %1 是文件夹。</translation>
    </message>
    <message>
        <source>The output %1 cannot be written.</source>
        <translation>输出 %1 无法写入。</translation>
    </message>
    <message>
        <source>The output %1 is a device or a pipe, not a file: %2</source>
        <translation>输出 %1 是设备或管道，不是文件：%2</translation>
    </message>
</context>
<context>
    <name>PageRecording</name>
    <message>
        <source>The local register could not record the page of %1: %2</source>
        <translation>本地登记库无法记录 %1 的页面：%2</translation>
    </message>
    <message>
        <source>The local register could not record result page %1 of the holder lookup of %2: %3</source>
        <translation>本地登记库无法记录著作权人“%2”查询的第 %1 页结果：%3</translation>
    </message>
    <message>
        <source>The local register could not answer the lookup of %1: %2</source>
        <translation>本地登记库无法回答 %1 的查询：%2</translation>
    </message>
    <message>
        <source>Result page %1 of the holder lookup of %2 is not the register&apos;s whole result page with its cells lined up; it is not recorded in the local register.</source>
        <translation>%2 的著作权人查询的第 %1 页结果页不是单元格对齐的登记机构完整结果页；它未记录到本地登记库。</translation>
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
        <source>Fetching %1 failed: %2; trying again in %3 (retry %4 of %5).</source>
        <translation>获取 %1 失败：%2；%3后重试（第 %4 次，共 %5 次）。</translation>
    </message>
    <message>
        <source>The reply&apos;s body ended before the length its head declared.</source>
        <translation>回复的正文在其头部声明的长度之前就结束了。</translation>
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
    <name>RegisterCommand</name>
    <message>
        <source>Local register: %1 (none yet: the first range or holder run creates it)
</source>
        <translation>本地登记库：%1（尚不存在：第一次运行 range 或 holder 时创建）
</translation>
    </message>
    <message>
        <source>never</source>
        <translation>从未</translation>
    </message>
    <message>
        <source>Local register: %1
Registrations: %2
Lookups: %3
Last written: %4
</source>
        <translation>本地登记库：%1
登记：%2
查询：%3
最后写入：%4
</translation>
    </message>
    <message>
        <source>%1 registrations of %2 imported into the local register %3.
</source>
        <translation>已将 %2 中的 %1 条登记导入本地登记库 %3。
</translation>
    </message>
    <message>
        <source>%1 index rows checked…
</source>
        <translation>已检查 %1 行索引…
</translation>
    </message>
    <message>
        <source>The local register %1 is whole (%2 index rows checked).
</source>
        <translation>本地登记库 %1 完好（已检查 %2 行索引）。
</translation>
    </message>
    <message>
        <source>The local register %1 is damaged:
</source>
        <translation>本地登记库 %1 已损坏：
</translation>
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
    <name>RegisterOptions</name>
    <message>
        <source>--known-within takes a number of days from 0 to %1, not &apos;%2&apos;.</source>
        <translation>--known-within 需要 0 到 %1 之间的天数，而不是“%2”。</translation>
    </message>
    <message>
        <source>--seen-since takes an ISO 8601 date such as 2024-05-01 or 2024-05-01T08:30:00Z, not &apos;%1&apos;.</source>
        <translation>--seen-since 需要 ISO 8601 日期，例如 2024-05-01 或 2024-05-01T08:30:00Z，而不是“%1”。</translation>
    </message>
    <message>
        <source>--register needs a file name.</source>
        <translation>--register 需要一个文件名。</translation>
    </message>
    <message>
        <source>search takes at most one TEXT; put a text with blanks in quotation marks.</source>
        <translation>search 最多接受一个 TEXT；含空格的文本请加引号。</translation>
    </message>
    <message>
        <source>--register and --no-register exclude each other.</source>
        <translation>--register 与 --no-register 不能同时使用。</translation>
    </message>
    <message>
        <source>--no-register leaves out the local register, which this command needs.</source>
        <translation>--no-register 不使用本地登记库，而此命令需要它。</translation>
    </message>
    <message>
        <source>--known-within goes with --skip-known.</source>
        <translation>--known-within 须与 --skip-known 一起使用。</translation>
    </message>
    <message>
        <source>register takes nothing, import FILE or check.</source>
        <translation>register 不带参数，或带 import FILE 或 check。</translation>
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
        <translation>
本地登记库把 range 和 holder 读到的每条登记保存在一个 SQLite 文件中：
       tallimar-cli search [TEXT] [选项]
       tallimar-cli register [import FILE | check]

  search [TEXT]           写出本地登记库中任一记录文本含有 TEXT 且符合所给条件的登记，
                          按登记号排序，不向登记服务发出任何请求；--format text（著作权人
                          报告）、csv（含列出的条目、首次和最近见到的时间）或 jsonl
  register                显示本地登记库的位置、其中的登记数和查询数，以及最后写入的时间
  register import FILE    导入 search --format jsonl 格式的 JSON 行文件中的登记（FILE 为 - 时读取
                          标准输入）；有错误的行会报告其行号，且什么都不导入
  register check          对本地登记库及其文本索引运行 SQLite 的完整性检查，并说明有什么问题
JSON 行只含登记本身：查询及其服务地址不在其中，因此 search --format jsonl 与
register import 只迁移登记。

本地登记库选项：
  --register FILE         要保存和搜索的本地登记库；默认为
                          %1
  --no-register           本次运行不保存任何内容
  --skip-known            range：本地登记库已有同一服务地址查询结果的登记号，直接由它回答，
                          不发请求，也不暂停
  --known-within DAYS     与 --skip-known 一起：只信任最近 DAYS 天内的查询
  --all-pages             holder：读取全部结果页，而不只是第一页，页与页之间暂停（最多 500 页）
  --holder TEXT           search：著作权人（或列出的条目）的一部分
  --software TEXT         search：软件全称或简称的一部分
  --number PREFIX         search：登记号的开头（A 到 Z 不分大小写，与所有文本相同）
  --seen-since DATE       search：在 DATE 或之后首次见到（ISO 8601：2024-05-01 从当天开始，
                          或 2024-05-01T08:30:00Z、+08:00）
</translation>
    </message>
</context>
<context>
    <name>RegistrationLines</name>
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
    <message>
        <source>%1 holds half of a character (a lone \u escape)</source>
        <translation>%1 含有半个字符（单独的 \u 转义）</translation>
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
    <name>ScanProgress</name>
    <message>
        <source>page %1/%2 (%3%), %4 kept, %5 elapsed, %6 left</source>
        <translation>第 %1/%2 页（%3%），保留 %4 条，已用 %5，剩余 %6</translation>
    </message>
    <message>
        <source>page %1, %2 kept, %3 elapsed</source>
        <translation>第 %1 页，保留 %2 条，已用 %3</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>stopped at once; the journal keeps every finished page. To go on, run the same command again with --resume.</source>
        <translation>已立即停止；进度记录保存了每个已完成的页面。加 --resume 再次运行同一命令即可继续。</translation>
    </message>
</context>
</TS>
