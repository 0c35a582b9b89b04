#include "ListPage.h"

#include <sstream>

namespace
{

std::string HtmlEscaped(const std::string &text)
{
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

// The comment must not close early: "--" inside it is split.
std::string CommentText(std::string text)
{
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        text.replace(at, 2, "- -");
    return text;
}

void WriteHead(std::ostringstream &page)
{
    page << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
            "<html>\r\n<head>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
            "<title>软件著作权登记公告查询</title>\r\n"
            "<link href=\"/cpcc/css/style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
            "<script type=\"text/javascript\">\r\n"
            "function gotoPage(page) { var form = document.forms['RRegisterForm'];\r\n"
            "  form.curPage.value = page; form.submit(); }\r\n"
            "</script>\r\n</head>\r\n";
}

void WriteBanner(std::ostringstream &page)
{
    page << "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"top\">\r\n"
            "<tr><td width=\"220\"><a href=\"/cpcc/index.jsp\"><img src=\"/cpcc/images/logo.gif\" alt=\"首页\" "
            "border=\"0\"></a></td>\r\n"
            "<td align=\"right\" class=\"nav\"><a href=\"/cpcc/index.jsp\">首页</a> | "
            "<a href=\"/cpcc/RRegisterAction.do?method=list&amp;no=fck\">登记公告</a> | "
            "<a href=\"/cpcc/help.jsp\"><b>帮助</b></a></td></tr>\r\n"
            "<tr><td colspan=\"2\" class=\"notice\">本页公告信息仅供查询参考，\r\n以登记证书为准。</td></tr>\r\n"
            "</table>\r\n";
}

void WriteSearchForm(std::ostringstream &page, const ListQuery &query)
{
    page << "<form name=\"RRegisterForm\" method=\"post\" "
            "action=\"/cpcc/RRegisterAction.do?method=list&amp;no=fck\">\r\n"
            "<table border=\"0\" class=\"search\"><tr>\r\n"
            "<td class=\"label\">软件名称：</td><td><input type=\"text\" name=\"sql_name\" value=\""
         << HtmlEscaped(query.softwareName)
         << "\"></td>\r\n"
            "<td class=\"label\">登记号：</td><td><input type=\"text\" name=\"sql_regnum\" value=\""
         << HtmlEscaped(query.registrationNumber)
         << "\"></td>\r\n"
            "<td class=\"label\">著作权人：</td><td><input type=\"text\" name=\"sql_author\" value=\""
         << HtmlEscaped(query.holder)
         << "\"></td>\r\n"
            "<td><input type=\"hidden\" name=\"curPage\" value=\""
         << query.page << "\"><input type=\"submit\" value=\"查询\"></td>\r\n</tr></table>\r\n</form>\r\n";
}

void WriteRow(std::ostringstream &page, const RegisterSim::Registration &row, bool even)
{
    page << "<tr class=\"" << (even ? "even" : "odd") << "\" onmouseover=\"this.className='over'\">\r\n"
         << R"(  <td align="center" height="22">)" << HtmlEscaped(row.number) << "</td>\r\n"
         << R"(  <td class="datacell" align="center">)" << HtmlEscaped(row.classification) << "</td>\r\n"
         << R"(  <td class="datacell" align="center">)" << HtmlEscaped(row.fullName) << "</td>\r\n"
         << R"(  <td class="datacell2" align="left">)" << HtmlEscaped(row.shortName) << "</td>\r\n"
         << R"(  <td class="datacell" align="left">)" << HtmlEscaped(row.version) << "</td>\r\n"
         << R"(  <td class="datacell" align="center">)" << HtmlEscaped(row.HolderWithNationality()) << "</td>\r\n"
         << R"(  <td class="datacellDate" nowrap="nowrap">)" << HtmlEscaped(row.firstPublished) << "</td>\r\n"
         << R"(  <td class="datacell" align="center" nowrap="nowrap">)" << HtmlEscaped(row.registered)
         << "</td>\r\n</tr>\r\n";
}

void WriteResultTable(std::ostringstream &page, const ListPageContent &content)
{
    page << "<table width=\"98%\" border=\"0\" cellspacing=\"1\" cellpadding=\"2\" class=\"list\">\r\n"
            "<tr class=\"tabletitle\"><td class=\"title\" align=\"center\">登记号</td>"
            "<td class=\"title\">分类号</td><td class=\"title\">软件全称</td><td class=\"title\">软件简称</td>"
            "<td class=\"title\">版本号</td><td class=\"title\">著作权人（国籍）</td>"
            "<td class=\"title\">首次发表日期</td><td class=\"title\">登记日期</td></tr>\r\n";
    for (std::size_t i = 0; i < content.rows.size(); ++i)
        WriteRow(page, *content.rows[i], i % 2 == 1);
    if (content.rows.empty())
        page << "<tr><td colspan=\"8\" class=\"nodata\">没有找到相关记录</td></tr>\r\n";
    page << "</table>\r\n";
}

void WritePager(std::ostringstream &page, const ListPageContent &content)
{
    const std::size_t pages = (content.total + content.query.count - 1) / content.query.count;
    page << "<table width=\"98%\" class=\"pager\"><tr><td align=\"right\">共 " << content.total
         << " 条记录&nbsp;&nbsp;第 " << content.query.page << "/" << (pages == 0 ? 1 : pages) << " 页";
    if (std::size_t(content.query.page) < pages)
        page << " <a href=\"javascript:gotoPage(" << content.query.page + 1 << ")\">下一页</a>";
    page << "</td></tr></table>\r\n";
}

void WriteFooter(std::ostringstream &page)
{
    page << "<table width=\"100%\" class=\"foot\"><tr>\r\n"
            "<TD ALIGN=\"center\">地址：北京市西城区\r\n邮编：100000</TD>\r\n"
            "<td align=\"left\"><font color=\"#666666\">版权所有 &copy; 2013</font></td>\r\n"
            "</tr></table>\r\n";
}

} // namespace

std::string RenderListPage(const ListPageContent &content)
{
    std::ostringstream page;
    WriteHead(page);
    page << "<body leftmargin=\"0\" topmargin=\"0\">\r\n<!-- " << CommentText(content.comment) << " -->\r\n";
    WriteBanner(page);
    WriteSearchForm(page, content.query);
    WriteResultTable(page, content);
    WritePager(page, content);
    WriteFooter(page);
    page << "</body>\r\n</html>\r\n";
    return page.str();
}

std::string RenderNoticePage(const std::string &comment)
{
    std::ostringstream page;
    WriteHead(page);
    page << "<body>\r\n<!-- " << CommentText(comment)
         << " -->\r\n<p class=\"notice\">系统维护中，请稍后再试。</p>\r\n</body>\r\n</html>\r\n";
    return page.str();
}

std::string WithShiftedDetailCells(std::string page, bool surplus)
{
    const std::string head = "  <td class=\"datacell2\"";
    const std::size_t start = page.find(head);
    if (start == std::string::npos)
        return page;
    const std::size_t end = page.find("\r\n", start) + 2;
    if (surplus)
        page.insert(end, page.substr(start, end - start));
    else
        page.erase(start, end - start);
    return page;
}

std::string RenderStatusPage(int status, const std::string &comment)
{
    std::ostringstream page;
    WriteHead(page);
    page << "<body>\r\n<!-- " << CommentText(comment) << " -->\r\n<h1>" << status << "</h1>\r\n</body>\r\n</html>\r\n";
    return page.str();
}
