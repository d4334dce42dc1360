// The page <-> core bridge: two WebKit script-message handlers that answer with a JSON envelope
// {ok: true, value} | {ok: false, error}, sent as its JSON text. `invoke` carries the program's commands, `shell` the
// window and dialog operations. Tests install a fake through `setBridge`.

export type Envelope = { ok: true; value: unknown } | { ok: false; error: unknown };

export interface Bridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<Envelope>;
  shell(op: string, args: Record<string, unknown>): Promise<Envelope>;
}

type Handler = { postMessage(message: unknown): Promise<unknown> };
type WebKitHost = { webkit?: { messageHandlers?: Record<string, Handler | undefined> } };

function handler(name: string): Handler {
  const found = (window as unknown as WebKitHost).webkit?.messageHandlers?.[name];
  if (!found) throw new Error(`bridge handler "${name}" is not available`);
  return found;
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
    return asEnvelope(await handler('invoke').postMessage({ cmd, args }));
  },
  async shell(op, args) {
    return asEnvelope(await handler('shell').postMessage({ op, args }));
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
