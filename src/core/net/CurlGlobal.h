#pragma once

namespace kw {

// libcurl's process-wide state: initialised with every feature when made, cleaned up when
// destroyed. The program makes one before any thread that sends a request exists.
class CurlGlobal final
{
public:
    CurlGlobal();
    ~CurlGlobal();
    CurlGlobal(const CurlGlobal &) = delete;
    CurlGlobal &operator=(const CurlGlobal &) = delete;

    bool IsInitialised() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace kw
