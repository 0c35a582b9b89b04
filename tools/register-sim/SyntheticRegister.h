#pragma once

// The register that the simulator serves when it is given no data file: a deterministic synthetic
// set of software-copyright registrations, the same for the same seed on every machine (the
// choices come from a fixed integer hash, not from the standard library's distributions).
// Header-only and free of Qt so that the tests can compute the cells the simulator will answer.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace RegisterSim
{

struct Registration {
    std::string number; // "2013SR0060565"
    std::string classification; // "30200-0000"
    std::string fullName; // full name of the software
    std::string shortName; // often empty
    std::string version; // "V1.0"
    std::string holder; // the copyright holder, as a holder lookup names it
    std::string nationality; // "中国"
    std::string firstPublished; // "2012-11-05" or "未发表"
    std::string registered; // "2013-05-27"

    // The text of the holder cell: the holder followed by its nationality in full-width parentheses.
    std::string HolderWithNationality() const { return holder + "（" + nationality + "）"; }
};

inline constexpr std::uint64_t DefaultSeed = 2013;

// The dense ranges of running numbers after "2013SR0": 000001..006000 and 060500..060699.
inline constexpr std::array<std::array<int, 2>, 2> NumberRanges { { { 1, 6000 }, { 60500, 60699 } } };
inline constexpr const char *NumberPrefix = "2013SR0";

namespace Synthetic
{

// splitmix64: a fixed mixing function, so the register does not depend on the platform.
inline std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

inline std::uint64_t Hash(std::uint64_t seed, std::uint64_t value, std::uint64_t salt)
{
    return Mix(Mix(seed ^ (salt * 0x100000001B3ULL)) ^ value);
}

template <std::size_t N> const char *Pick(const std::array<const char *, N> &words, std::uint64_t hash)
{
    return words[hash % N];
}

inline constexpr std::array<const char *, 15> OtherCities { "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉",
    "西安", "天津", "重庆", "苏州", "长沙", "青岛", "大连", "厦门" };
inline constexpr std::array<const char *, 20> FirstWords { "星河", "华宇", "东方", "天成", "博远", "金桥", "新锐",
    "恒信", "中科", "云图", "智联", "汇通", "神州", "和信", "联创", "远景", "正元", "数安", "同方", "瑞达" };
inline constexpr std::array<const char *, 20> SecondWords { "数据", "软件", "网络", "信息", "科技", "系统", "互动",
    "数码", "电子", "智能", "通信", "创新", "云端", "视讯", "教育", "医疗", "金融", "物联", "安全", "传媒" };
// All of one length, so that no holder name is a part of another one.
inline constexpr std::array<const char *, 4> HolderSuffixes { "科技有限公司", "技术有限公司", "软件有限公司",
    "网络有限公司" };
inline constexpr std::array<const char *, 20> Domains { "仓储", "物流", "财务", "人事", "教务", "医院", "酒店",
    "停车场", "考勤", "客户关系", "办公自动化", "视频监控", "电子商务", "在线考试", "智能家居", "社区服务", "移动支付",
    "车辆调度", "档案", "能耗监测" };
inline constexpr std::array<const char *, 6> Kinds { "管理系统", "平台", "软件", "服务系统", "分析系统", "客户端软件" };
inline constexpr std::array<const char *, 6> Classifications { "30100-0000", "30200-0000", "30300-0000", "10100-0000",
    "61000-6200", "24000-8000" };
inline constexpr std::array<const char *, 6> Versions { "V1.0", "V1.0", "V2.0", "V1.1", "1.0", "V3.2.1" };

struct Holder {
    std::string name;
    std::string nationality;
    std::string firstWord;
};

inline constexpr int OrdinaryHolders = 700;
inline constexpr int BigHolders = 8; // each far above the 40 rows of one page

// Holder k of the pool: the first BigHolders are the big ones, two of them in Beijing; about a
// quarter of the others are in Beijing. The name parts are a bijection of a seeded permutation.
inline Holder PoolHolder(std::uint64_t seed, int k)
{
    const std::uint64_t stride = 7 + 20 * (seed % 40); // odd and not a multiple of 5: coprime to 1600
    const std::uint64_t index = (k * stride + seed) % 1600;
    const std::uint64_t cityHash = Hash(seed, k, 1);
    const bool beijing = k < BigHolders ? k < 2 : cityHash % 4 == 0;
    const std::string city = beijing ? "北京" : Pick(OtherCities, cityHash / 4);
    const char *first = FirstWords[index % 20];
    return { city + first + SecondWords[(index / 20) % 20] + HolderSuffixes[index / 400], "中国", first };
}

// Two holders whose names leave the common case: traditional characters whose GBK bytes include
// second bytes below 0x80, and a Latin name with spaces and punctuation.
inline Holder SpecialHolder(int k)
{
    if (k == 0)
        return { "香港華訊網絡科技有限公司", "中国香港", "華訊" };
    return { "Northwind Software Co., Ltd.", "美国", "Northwind" };
}

inline Holder HolderOf(std::uint64_t seed, std::uint64_t hash)
{
    if ((hash >> 40) % 61 == 0)
        return SpecialHolder(int((hash >> 20) % 2));
    if (hash % 5 == 0)
        return PoolHolder(seed, int((hash / 5) % BigHolders));
    return PoolHolder(seed, BigHolders + int((hash / 5) % OrdinaryHolders));
}

// Howard Hinnant's civil-from-days, for dates counted from 1970-01-01.
inline std::string DateText(long days)
{
    days += 719468;
    const long era = days / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", year, month, day);
    return text;
}

inline Registration MakeRegistration(std::uint64_t seed, int running)
{
    const std::uint64_t hash = Hash(seed, running, 2);
    const Holder holder = HolderOf(seed, hash);
    const std::string domain = Pick(Domains, hash >> 8);
    const long registeredDay = 15709 + running * 350L / 70000; // 2013-01-04 onwards
    char number[32];
    std::snprintf(number, sizeof number, "%s%06d", NumberPrefix, running);
    Registration registration;
    registration.number = number;
    registration.classification = Pick(Classifications, hash >> 16);
    registration.fullName = holder.firstWord + domain + Pick(Kinds, hash >> 24);
    registration.shortName = (hash >> 32) % 3 == 0 ? std::string() : domain + Pick(Kinds, hash >> 24);
    registration.version = Pick(Versions, hash >> 36);
    registration.holder = holder.name;
    registration.nationality = holder.nationality;
    registration.firstPublished
        = (hash >> 44) % 8 == 0 ? std::string("未发表") : DateText(registeredDay - 20 - long((hash >> 48) % 400));
    registration.registered = DateText(registeredDay);
    return registration;
}

} // namespace Synthetic

// The whole synthetic register, in ascending order of registration number.
inline std::vector<Registration> SyntheticRegister(std::uint64_t seed = DefaultSeed)
{
    std::vector<Registration> registrations;
    for (const auto &range : NumberRanges)
        for (int running = range[0]; running <= range[1]; ++running)
            registrations.push_back(Synthetic::MakeRegistration(seed, running));
    return registrations;
}

} // namespace RegisterSim
