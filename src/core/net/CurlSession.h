#pragma once

#include <QString>

#include <curl/curl.h>

#include <chrono>

namespace kw {

// How long a request may wait: a connection (TLS included) must be made within `connect`, and a
// transfer that moves less than one byte per second for `stall` is stopped. Such a request ends
// like any failed one.
struct NetworkTimeLimits
{
    std::chrono::milliseconds connect {10000};
    std::chrono::seconds stall {30};
};

NetworkTimeLimits CurrentNetworkTimeLimits();
// Process-wide; requests that start afterwards use the new limits (tests shorten them).
void SetNetworkTimeLimits(const NetworkTimeLimits &limits);

// Redirects are followed, but no further than this, so that a redirect loop ends.
inline constexpr long MaxRedirects = 50;

// Options every transfer of the program carries, on top of what the request sets: the time
// limits, certificate and host-name checks against the system's trust store plus the PEM file
// of the CaFile setting (for the server and for a proxy), and HTTP(S) as the only protocols,
// also after a redirect.
void ApplyTransferPolicy(CURL *handle);
// Narrows a handle's protocols, after ApplyTransferPolicy, to https alone, also after a
// redirect: a request whose answer decides what is trusted next goes nowhere in the clear.
void RestrictToHttps(CURL *handle);

// Easy handles come from a process-wide pool, so that a later request, made by another access
// object or on another thread, finds the live connections of an earlier one. Every handle
// shares one DNS cache and one TLS session cache; each keeps its own connections, and the pool
// keeps every handle that comes back, so requests open no more connections to a host than ran
// at once. A handle comes back with its options reset (curl_easy_reset); one that kept cookies
// (`reusable` false) is cleaned up instead, which also writes its cookie jar. Given the address
// of the request it is for, the pool hands out a handle whose earlier requests went to the
// same scheme, host and port where one waits, so that its connection serves the request.
CURL *AcquireEasyHandle(const QString &url = {});
void ReleaseEasyHandle(CURL *handle, bool reusable);
// Cleans up the idle handles; later releases clean up at once. Runs before
// curl_global_cleanup.
void ReleasePooledEasyHandles();

// What the pool holds now, for benchmarks and tests: handles in use (one per request under
// way), the most that were in use at once, and idle ones waiting.
struct EasyHandleFigures
{
    int inUse = 0;
    int mostInUse = 0;
    int idle = 0;
};
EasyHandleFigures CurrentEasyHandleFigures();
// Starts counting the most in use at once again from those in use now.
void ResetMostEasyHandlesInUse();

} // namespace kw
