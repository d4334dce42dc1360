// The page <-> core bridge: two channels that answer with a JSON envelope {ok: true, value} |
// {ok: false, error}, sent as its JSON text. `invoke` carries the program's commands, `shell` the window and
// dialog operations. Each message is a POST of its JSON text to the page origin's "/__bridge/<channel>";
// a large reply may come deflated (see replyText).
// Tests install a fake through `setBridge`.

export type Envelope = { ok: true; value: unknown } | { ok: false; error: unknown };

export interface Bridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<Envelope>;
  shell(op: string, args: Record<string, unknown>): Promise<Envelope>;
}

/**
 * The reply's text. A large reply comes deflated when the page says it takes that: the web view
 * hands the body over in small pieces, each a round trip between its processes, so many megabytes
 * of JSON took longer to arrive than to make. Inflated, it is the very same text.
 */
function replyText(response: Response): Promise<string> {
  if (response.headers.get('X-Bridge-Encoding') !== 'deflate' || !response.body) return response.text();
  return new Response(response.body.pipeThrough(new DecompressionStream('deflate'))).text();
}

async function post(channel: 'invoke' | 'shell', message: unknown): Promise<string> {
  const response = await fetch(`/__bridge/${channel}`, {
    method: 'POST',
    body: JSON.stringify(message),
    cache: 'no-store',
    headers: typeof DecompressionStream === 'function' ? { 'X-Bridge-Accept': 'deflate' } : {},
  });
  if (!response.ok) throw new Error(`bridge channel "${channel}" answered HTTP ${response.status}`);
  return replyText(response);
}

function asEnvelope(answer: unknown): Envelope {
  let reply = answer;
  if (typeof answer === 'string') {
    try {
      reply = JSON.parse(answer);
    } catch {
      return { ok: false, error: `malformed bridge reply: ${answer.slice(0, 200)}` };
    }
  }
  if (typeof reply === 'object' && reply !== null && 'ok' in reply) {
    const r = reply as { ok: unknown; value?: unknown; error?: unknown };
    return r.ok === true ? { ok: true, value: r.value ?? null } : { ok: false, error: r.error };
  }
  return { ok: false, error: `malformed bridge reply: ${String(reply)}` };
}

const webkitBridge: Bridge = {
  async invoke(cmd, args) {
    return asEnvelope(await post('invoke', { cmd, args }));
  },
  async shell(op, args) {
    return asEnvelope(await post('shell', { op, args }));
  },
};

let current: Bridge = webkitBridge;

export function bridge(): Bridge {
  return current;
}

/** Replaces the bridge (tests); `null` restores the WebKit one. */
export function setBridge(next: Bridge | null): void {
  current = next ?? webkitBridge;
}
