// The reply reader over arbitrary bytes from the service. The first input byte chooses how many
// bytes each read hands out and whether a redirect's body arrives in time; the rest is the reply.
// The same reply read whole and read in small pieces must give the same result.
#include "base/TallimarError.h"
#include "register/http/ReplyReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{

class MemorySource : public ByteSource
{
public:
    MemorySource(const uint8_t *data, std::size_t size, std::size_t step, bool dataArrives)
        : m_data(data)
        , m_size(size)
        , m_step(step)
        , m_dataArrives(dataArrives)
    {
    }

    std::size_t ReadSome(char *buffer, std::size_t size) override
    {
        const std::size_t count = std::min({ m_step, size, m_size - m_offset });
        std::copy_n(m_data + m_offset, count, buffer);
        m_offset += count;
        return count;
    }

    // Bytes still to come have arrived by definition; the choice is only whether the end does.
    bool WaitForData(std::chrono::milliseconds /*wait*/) override { return m_dataArrives || m_offset < m_size; }

private:
    const uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
    std::size_t m_step;
    bool m_dataArrives;
};

struct Outcome {
    std::optional<Reply> reply;
    QString failure;
    int heads = 0;
};

Outcome Read(const uint8_t *data, std::size_t size, std::size_t step, bool dataArrives)
{
    MemorySource source(data, size, step, dataArrives);
    Outcome outcome;
    try {
        outcome.reply = ReplyReader(source).ReadReply([&](const HeaderList &) { ++outcome.heads; });
    } catch (const TallimarError &error) {
        outcome.failure = error.Message();
    }
    return outcome;
}

bool SameHeaders(const HeaderList &a, const HeaderList &b)
{
    const auto &x = a.Fields();
    const auto &y = b.Fields();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
        [](const auto &f, const auto &g) { return f.name == g.name && f.value == g.value; });
}

bool Same(const Outcome &a, const Outcome &b)
{
    if (a.failure != b.failure || a.heads != b.heads || a.reply.has_value() != b.reply.has_value())
        return false;
    if (!a.reply)
        return true;
    const Reply &x = *a.reply;
    const Reply &y = *b.reply;
    return x.statusLine == y.statusLine && x.statusCode == y.statusCode && x.body == y.body
        && x.keepAlive == y.keepAlive && SameHeaders(x.headers, y.headers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > std::size_t(256) * 1024)
        return 0;
    const std::size_t step = (data[0] & 0x0F) + 1;
    const bool dataArrives = (data[0] & 0x80) != 0;
    const Outcome whole = Read(data + 1, size - 1, size, dataArrives);
    const Outcome pieces = Read(data + 1, size - 1, step, dataArrives);
    if (!Same(whole, pieces))
        std::abort();
    if (whole.reply && whole.reply->statusCode == 100)
        std::abort();
    return 0;
}
