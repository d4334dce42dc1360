// A scripted stand-in for the WebKit bridge in tests: records every call and answers through
// per-command (or per-operation) handlers; unhandled calls answer {ok: true, value: null}.
import { setBridge, type Envelope } from '../platform/bridge';

export type Answer = (args: Record<string, unknown>) => Envelope | Promise<Envelope>;

export interface FakeBridge {
  calls: Array<{ cmd: string; args: Record<string, unknown> }>;
  shellCalls: Array<{ op: string; args: Record<string, unknown> }>;
  commands: Record<string, Answer>;
  shellOps: Record<string, Answer>;
  namesCalled(): string[];
}

export const ok = (value: unknown = null): Envelope => ({ ok: true, value });
export const fail = (error: unknown): Envelope => ({ ok: false, error });

export function installFakeBridge(): FakeBridge {
  const fake: FakeBridge = {
    calls: [],
    shellCalls: [],
    commands: {},
    shellOps: {},
    namesCalled: () => fake.calls.map((c) => c.cmd),
  };
  setBridge({
    async invoke(cmd, args) {
      fake.calls.push({ cmd, args });
      return (fake.commands[cmd] ?? (() => ok()))(args);
    },
    async shell(op, args) {
      fake.shellCalls.push({ op, args });
      return (fake.shellOps[op] ?? (() => ok()))(args);
    },
  });
  return fake;
}
