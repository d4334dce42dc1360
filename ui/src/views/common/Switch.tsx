// An on/off switch (Radix) in the views' look.
import * as RadixSwitch from '@radix-ui/react-switch';
import ui from './ui.module.css';

export function Switch(props: {
  checked: boolean;
  onChange: (on: boolean) => void;
  label: string;
  disabled?: boolean;
  testId?: string;
}) {
  return (
    <RadixSwitch.Root
      className={ui.switch}
      checked={props.checked}
      onCheckedChange={props.onChange}
      aria-label={props.label}
      disabled={props.disabled}
      data-testid={props.testId}
    >
      <RadixSwitch.Thumb className={ui.switchThumb} />
    </RadixSwitch.Root>
  );
}
