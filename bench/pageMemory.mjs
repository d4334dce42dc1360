// The page's memory, read from /proc: the resident size of the sandbox's web-engine processes
// (the page's web process, the network process), sampled while a benchmark runs.
import fs from 'node:fs';

const MIB = 1024 * 1024;

/** Resident memory of the sandbox's processes whose name starts with `name`. */
export function processRss(sandbox, name) {
  const marker = `\0VELLICOR_DIALOG_SCRIPT=${sandbox.dialogScript}\0`;
  let rss = 0;
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith(name)) continue;
      if (!`\0${fs.readFileSync(`/proc/${pid}/environ`, 'latin1')}`.includes(marker)) continue;
      const kb = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (kb) rss += Number(kb[1]) * 1024;
    } catch {
      // ended meanwhile
    }
  }
  return rss;
}

export const webProcessRss = (sandbox) => processRss(sandbox, 'WebKitWebProces');
export const networkProcessRss = (sandbox) => processRss(sandbox, 'WebKitNetworkPr');

/** Samples the web and network processes every 50 ms until stopped; answers their peaks. */
export function sampler(sandbox) {
  let web = 0;
  let net = 0;
  const sample = () => {
    web = Math.max(web, webProcessRss(sandbox));
    net = Math.max(net, networkProcessRss(sandbox));
  };
  const timer = setInterval(sample, 50);
  return { stop: () => (clearInterval(timer), sample(), { web, net }) };
}

/** Waits until the web process's memory holds still (2 s within 1 MiB, at most 30 s); answers it. */
export async function settledRss(sandbox) {
  const samples = [];
  for (let i = 0; i < 120; i += 1) {
    samples.push(webProcessRss(sandbox));
    const last = samples.slice(-8);
    if (last.length === 8 && Math.max(...last) - Math.min(...last) < MIB) break;
    await new Promise((r) => setTimeout(r, 250));
  }
  return samples.at(-1);
}

export const mib = (n) => `${(n / MIB).toFixed(1)} MiB`;
